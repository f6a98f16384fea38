// The nesting bound as a SAX filter in front of the library's own tree builder, so the
// parse stops at the first level too many.
#include "platform/data/JsonText.h"

namespace nw {

namespace {

// Passes each parse event on to the library's builder and only steps in where a container opens. A
// handler that returns false makes sax_parse() stop at once, which is how the bound ends the
// parse.
template <class Json>
class BoundedSax {
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;
    // The false turns off the builder's exceptions, so bad text comes back as a false return from
    // parse_error(). The builder writes straight into `out`, which must outlive this object.
    explicit BoundedSax(Json& out) : dom_(out, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(typename Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(typename Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(typename Json::number_float_t v, const typename Json::string_t& s) {
        return dom_.number_float(v, s);
    }
    bool string(typename Json::string_t& v) { return dom_.string(v); }
    bool binary(typename Json::binary_t& v) { return dom_.binary(v); }
    bool key(typename Json::string_t& v) { return dom_.key(v); }
    // deeper() has to come first: when it refuses, the builder never hears of the container and
    // adds nothing for it.
    bool start_object(std::size_t n) { return deeper() && dom_.start_object(n); }
    bool end_object() {
        // Closing gives the level back, so siblings do not add up: [[], []] reaches depth 2, not
        // 3.
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return deeper() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t at, const std::string& token,
                     const nlohmann::detail::exception& e) {
        return dom_.parse_error(at, token, e);
    }
    bool tooDeep() const { return tooDeep_; }

private:
    bool deeper() {
        // The 64th open container passes and the 65th is refused. The outermost one counts as the
        // first.
        if (++depth_ <= kMaxJsonDepth) return true;
        tooDeep_ = true;
        return false;
    }
    Dom dom_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

template <class Json>
bool parseBounded(std::string_view text, Json& out, std::string* why) {
    // Starts from null, so nothing the caller had in `out` can mix with the new tree.
    out = Json();
    BoundedSax<Json> sax(out);
    const bool ok = Json::sax_parse(text, &sax);
    if (ok) return true;
    // A half-built tree is at most kMaxJsonDepth deep; nothing of it is kept.
    out = Json();
    // `why` is written only on failure; after a success it still holds whatever the caller had in
    // it. The flag is needed because sax_parse() returns the same false for both causes.
    if (why)
        *why = sax.tooDeep() ? "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"
                             : "not valid JSON";
    return false;
}

}  // namespace

bool parseJson(std::string_view text, nlohmann::json& out, std::string* why) {
    return parseBounded(text, out, why);
}

bool parseJson(std::string_view text, nlohmann::ordered_json& out, std::string* why) {
    return parseBounded(text, out, why);
}

}  // namespace nw
