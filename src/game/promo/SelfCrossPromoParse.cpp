// Reading descriptor text: the version, this platform's app list, and every app's fields.
// Outside input: an app whose id is not a plain package name, or an absurdly long list,
// rejects the whole descriptor.
#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/promo/SelfCrossPromotionHandler.h"
#include "game/promo/StoreLinks.h"
#include "platform/core/Log.h"

namespace game {

namespace {
constexpr const char* kListKey = "AppsList-Android";

std::string stringAt(const nlohmann::json& node, const char* key) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

AppItem SelfCrossPromotionHandler::parseItem(const nlohmann::json& node) {
    if (!node.is_object()) throw std::invalid_argument("an app is not an object");
    return {stringAt(node, "AppTitle"), stringAt(node, "IconUrl"), stringAt(node, "Id")};
}

std::optional<CrossPromoDescriptor> SelfCrossPromotionHandler::parseResponse(
    const std::string& text) {
    CrossPromoDescriptor d;
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::invalid_argument("not an object");
        auto v = j.find("Version");
        if (v != j.end() && v->is_number_integer()) {
            auto n = v->get<long long>();
            d.Version = n < 0 ? 0 : n > INT32_MAX ? INT32_MAX : static_cast<int>(n);
        }
        auto list = j.find(kListKey);
        if (list != j.end()) {
            if (!list->is_array()) throw std::invalid_argument("the app list is not a list");
            d.AppsCount = static_cast<int>(list->size());
            for (const auto& node : *list) d.Items.push_back(parseItem(node));
        }
    } catch (const std::exception&) {
        nw::Log::error("SelfCrossPromo: Json parse error");
        return std::nullopt;
    }
    if (d.AppsCount > kMaxApps) {
        nw::Log::error("SelfCrossPromo: descriptor lists " + std::to_string(d.AppsCount) +
                       " apps, more than " + std::to_string(kMaxApps) + "; ignored");
        return std::nullopt;
    }
    for (size_t i = 0; i < d.Items.size(); ++i) {
        if (!isPlainPackageName(d.Items[i].Id)) {
            nw::Log::error("SelfCrossPromo: app " + std::to_string(i) +
                           " has no plain package id; descriptor ignored");
            return std::nullopt;
        }
    }
    return d;
}

}  // namespace game
