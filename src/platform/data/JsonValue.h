// A read-only JSON tree of our own, so that game code reads outside JSON (descriptors,
// settings) without a library header. Parsing never throws: bad text gives no value and
// a reason.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nw {

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    // The tree of `text`, or nothing (with `why` set) when it is not JSON.
    static std::optional<JsonValue> parse(std::string_view text, std::string* why = nullptr);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }
    // A number without a fraction that fits 64 bits.
    bool isInteger() const { return kind_ == Kind::Number && integer_; }

    bool boolean() const { return bool_; }
    double number() const { return number_; }
    long long integer() const { return int_; }
    const std::string& string() const { return string_; }

    // Arrays: the items; objects: the members in the text's order.
    const std::vector<JsonValue>& items() const { return items_; }
    const std::vector<std::pair<std::string, JsonValue>>& members() const { return members_; }
    size_t size() const { return kind_ == Kind::Object ? members_.size() : items_.size(); }
    // An object's member by key (the first of that name), or null.
    const JsonValue* find(std::string_view key) const;

private:
    friend struct JsonBuild;
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    bool integer_ = false;
    double number_ = 0;
    long long int_ = 0;
    std::string string_;
    std::vector<JsonValue> items_;
    std::vector<std::pair<std::string, JsonValue>> members_;
};

}  // namespace nw
