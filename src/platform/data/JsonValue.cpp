// The JSON tree, built straight from the library's parse events with a stack of open
// containers: no recursion, no intermediate tree, and the nesting bound of JsonText.h
// enforced as each container opens. The library stays inside this file.
#include "platform/data/JsonValue.h"

#include <limits>

#include "platform/data/JsonText.h"

namespace nw {

// The handler that sax_parse() drives. place() finds the slot for the next value from the top of
// `open`, and each event then fills that slot in.
struct JsonBuild {
    using Json = nlohmann::json;

    JsonValue root;
    // The containers open now, innermost last. Only the innermost grows, so the pointers
    // into the vectors of the ones outside it stay valid.
    std::vector<JsonValue*> open;
    // The parser announces a key before its value, so the key waits here until place() moves it
    // into the new member.
    std::string pendingKey;
    bool tooDeep = false;

    JsonValue& place() {
        // With nothing open the value is the document itself, so a text of just 42 fills `root`
        // directly.
        if (open.empty()) return root;
        JsonValue& top = *open.back();
        if (top.kind_ == JsonValue::Kind::Array) return top.items_.emplace_back();
        // A repeated key is not merged: {"a":1,"a":2} keeps both members in order, and
        // JsonValue::find() returns the first.
        return top.members_.emplace_back(std::move(pendingKey), JsonValue{}).second;
    }
    bool leaf(JsonValue::Kind kind) {
        place().kind_ = kind;
        return true;
    }
    bool container(JsonValue::Kind kind) {
        // Tested before place(), so a refused container leaves no empty slot in its parent. With
        // 64 open, the next one fails.
        if (static_cast<int>(open.size()) >= kMaxJsonDepth) {
            tooDeep = true;
            return false;
        }
        JsonValue& v = place();
        v.kind_ = kind;
        open.push_back(&v);
        return true;
    }

    bool null() { return leaf(JsonValue::Kind::Null); }
    bool boolean(bool b) {
        JsonValue& v = place();
        v.kind_ = JsonValue::Kind::Bool;
        v.bool_ = b;
        return true;
    }
    bool number_integer(Json::number_integer_t n) {
        JsonValue& v = place();
        v.kind_ = JsonValue::Kind::Number;
        v.number_ = static_cast<double>(n);
        v.integer_ = true;
        v.int_ = n;
        return true;
    }
    // The library sends whole numbers without a minus sign here and negative ones to
    // number_integer().
    bool number_unsigned(Json::number_unsigned_t n) {
        JsonValue& v = place();
        v.kind_ = JsonValue::Kind::Number;
        v.number_ = static_cast<double>(n);
        // Above 9223372036854775807 the value does not fit int_, so only the double is kept,
        // perhaps rounded, and isInteger() stays false.
        if (n <= static_cast<Json::number_unsigned_t>(std::numeric_limits<long long>::max())) {
            v.integer_ = true;
            v.int_ = static_cast<long long>(n);
        }
        return true;
    }
    // integer_ stays false even for 3.0, since the decimal point alone brings a number here. So do
    // whole numbers too large for 64 bits.
    bool number_float(Json::number_float_t d, const std::string&) {
        JsonValue& v = place();
        v.kind_ = JsonValue::Kind::Number;
        v.number_ = d;
        return true;
    }
    bool string(std::string& s) {
        JsonValue& v = place();
        v.kind_ = JsonValue::Kind::String;
        v.string_ = std::move(s);
        return true;
    }
    // JSON text has no binary values; the library's handler interface still requires the method.
    bool binary(Json::binary_t&) { return leaf(JsonValue::Kind::Null); }
    bool start_object(std::size_t) { return container(JsonValue::Kind::Object); }
    bool key(std::string& k) {
        pendingKey = std::move(k);
        return true;
    }
    bool end_object() {
        // Needs no check for an empty stack, because the parser reports an end only for a
        // container whose start was accepted.
        open.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return container(JsonValue::Kind::Array); }
    bool end_array() {
        open.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }
};

std::optional<JsonValue> JsonValue::parse(std::string_view text, std::string* why) {
    JsonBuild build;
    // Parsing is strict by default, so text left over after the first complete value also fails.
    if (!nlohmann::json::sax_parse(text, &build)) {
        if (why)
            *why = build.tooDeep ? "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"
                                 : "not valid JSON";
        return std::nullopt;
    }
    // The move must be written out: `root` is a member of a local, not a local itself, so a plain
    // return would copy the whole tree.
    return std::move(build.root);
}

const JsonValue* JsonValue::find(std::string_view key) const {
    // A linear scan, so the cost grows with the member count. For anything but an object members_
    // is empty and the result is null.
    for (const auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

}  // namespace nw
