// The JSON tree, filled from the library's parse; the library stays inside this file.
#include "platform/data/JsonValue.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace nw {

struct JsonBuild {
    static JsonValue from(const nlohmann::ordered_json& j) {
        JsonValue v;
        switch (j.type()) {
            case nlohmann::ordered_json::value_t::boolean:
                v.kind_ = JsonValue::Kind::Bool;
                v.bool_ = j.get<bool>();
                break;
            case nlohmann::ordered_json::value_t::number_integer:
            case nlohmann::ordered_json::value_t::number_unsigned:
            case nlohmann::ordered_json::value_t::number_float: {
                v.kind_ = JsonValue::Kind::Number;
                v.number_ = j.get<double>();
                if (j.is_number_integer() && !j.is_number_unsigned()) {
                    v.integer_ = true;
                    v.int_ = j.get<long long>();
                } else if (j.is_number_unsigned() &&
                           j.get<unsigned long long>() <=
                               static_cast<unsigned long long>(
                                   std::numeric_limits<long long>::max())) {
                    v.integer_ = true;
                    v.int_ = static_cast<long long>(j.get<unsigned long long>());
                }
                break;
            }
            case nlohmann::ordered_json::value_t::string:
                v.kind_ = JsonValue::Kind::String;
                v.string_ = j.get<std::string>();
                break;
            case nlohmann::ordered_json::value_t::array:
                v.kind_ = JsonValue::Kind::Array;
                for (const auto& e : j) v.items_.push_back(from(e));
                break;
            case nlohmann::ordered_json::value_t::object:
                v.kind_ = JsonValue::Kind::Object;
                for (const auto& [k, e] : j.items()) v.members_.emplace_back(k, from(e));
                break;
            default:
                break;
        }
        return v;
    }
};

std::optional<JsonValue> JsonValue::parse(std::string_view text, std::string* why) {
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (why) *why = "not valid JSON";
        return std::nullopt;
    }
    return JsonBuild::from(j);
}

const JsonValue* JsonValue::find(std::string_view key) const {
    for (const auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

}  // namespace nw
