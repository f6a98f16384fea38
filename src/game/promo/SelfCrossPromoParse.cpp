// Reading descriptor text: the version, this platform's app list, and every app's fields.
// Outside input: an app whose id is not a plain package name, or an absurdly long list,
// rejects the whole descriptor.
#include <cstdint>
#include <stdexcept>

#include "game/promo/SelfCrossPromotionHandler.h"
#include "game/promo/StoreLinks.h"
#include "platform/core/Log.h"
#include "platform/data/JsonValue.h"

namespace game {

namespace {
// Turns JSON text into a descriptor, or into none with a log line. Errors of shape are thrown, by
// parseItem() or by parseResponse() itself, and caught in one place; the app count and the ids are
// checked afterwards on the filled descriptor. The cached file and the downloaded text both go
// through here, so both meet the same rules.
constexpr const char* kListKey = "AppsList-Android";

// A missing key and a value that is not a string both read as empty. An app may therefore lack a
// title or picture address, while an empty id is refused later by the package-name check.
std::string stringAt(const nw::JsonValue& node, const char* key) {
    const nw::JsonValue* v = node.find(key);
    return v && v->isString() ? v->string() : std::string();
}
}  // namespace

AppItem SelfCrossPromotionHandler::parseItem(const nw::JsonValue& node) {
    if (!node.isObject()) throw std::invalid_argument("an app is not an object");
    return {stringAt(node, "AppTitle"), stringAt(node, "IconUrl"), stringAt(node, "Id")};
}

std::optional<CrossPromoDescriptor> SelfCrossPromotionHandler::parseResponse(
    const std::string& text) {
    CrossPromoDescriptor d;
    try {
        std::string why;
        std::optional<nw::JsonValue> j = nw::JsonValue::parse(text, &why);
        if (!j) throw std::invalid_argument(why);
        if (!j->isObject()) throw std::invalid_argument("not an object");
        const nw::JsonValue* v = j->find("Version");
        if (v && v->isInteger()) {
            long long n = v->integer();
            // Clamped while still a long long, before narrowing: 3000000000 becomes 2147483647 and
            // -4 becomes 0. A missing or non-integer version leaves the default 0.
            d.Version = n < 0 ? 0 : n > INT32_MAX ? INT32_MAX : static_cast<int>(n);
        }
        // A missing list is no error: the descriptor is then valid with no apps. A list of the
        // wrong type rejects it.
        if (const nw::JsonValue* list = j->find(kListKey)) {
            if (!list->isArray()) throw std::invalid_argument("the app list is not a list");
            // Equals Items.size() once the loop below has run; the handler counts its cached
            // pictures by this number.
            d.AppsCount = static_cast<int>(list->size());
            for (const auto& node : list->items()) d.Items.push_back(parseItem(node));
        }
    } catch (const std::exception& e) {
        nw::Log::error(std::string("SelfCrossPromo: Json parse error: ") + e.what());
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
