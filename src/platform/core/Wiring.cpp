// Conversions of scene-data values into behaviour fields, with the checks every value read
// from a data file gets: the right type, finite, and within what the field can hold.
#include "platform/core/Wiring.h"

#include <cmath>
#include <limits>

namespace nw {
namespace {

// Turns a WireValue into the field type picked by overload. For numbers, number() takes out a
// finite double and toFloat() or toInt() narrows it; numberList() applies the same narrowing to
// each item of a list. Nothing is coerced between kinds: the text "5" or a flag is refused where a
// number is wanted. A false return leaves the reason in why.
bool number(const WireValue& v, double& out, std::string& why) {
    if (const double* d = std::get_if<double>(&v)) {
        if (!std::isfinite(*d)) {
            why = "is not a finite number";
            return false;
        }
        out = *d;
        return true;
    }
    why = "is not a number";
    return false;
}

// Expects a finite d, which the callers check first. 1e39 is refused as too large, while 1e-50
// passes and becomes 0.
bool toFloat(double d, float& out, std::string& why) {
    if (std::fabs(d) > std::numeric_limits<float>::max()) {
        why = "does not fit a float";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool toInt(double d, int& out, std::string& why) {
    if (d != std::floor(d)) {
        why = "is not a whole number";
        return false;
    }
    // Tested before the cast, since casting a double outside int's range is undefined behaviour.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
        why = "is outside the 32-bit range";
        return false;
    }
    out = static_cast<int>(d);
    return true;
}

// Stops at the first bad item, leaving the earlier ones in out. For ints, {1, 2.5} fails with
// "item 1 is not a whole number" and out holds just the 1.
template <class E, class F>
bool numberList(const WireValue& v, std::vector<E>& out, std::string& why, F convert) {
    const auto* list = std::get_if<std::vector<double>>(&v);
    if (!list) {
        why = "is not a list of numbers";
        return false;
    }
    out.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        E e{};
        if (!std::isfinite((*list)[i]) || !convert((*list)[i], e, why)) {
            // convert gives its own reason, so an empty why means the finite test refused the
            // item; this relies on why being empty on entry.
            if (why.empty()) why = "is not a finite number";
            why = "item " + std::to_string(i) + " " + why;
            return false;
        }
        out.push_back(e);
    }
    return true;
}

}  // namespace

bool wireConvert(const WireValue& v, float& out, std::string& why) {
    double d = 0;
    return number(v, d, why) && toFloat(d, out, why);
}

bool wireConvert(const WireValue& v, int& out, std::string& why) {
    double d = 0;
    return number(v, d, why) && toInt(d, out, why);
}

bool wireConvert(const WireValue& v, bool& out, std::string& why) {
    if (const bool* b = std::get_if<bool>(&v)) {
        out = *b;
        return true;
    }
    why = "is not true or false";
    return false;
}

bool wireConvert(const WireValue& v, std::string& out, std::string& why) {
    if (const std::string* s = std::get_if<std::string>(&v)) {
        out = *s;
        return true;
    }
    why = "is not a text";
    return false;
}

bool wireConvert(const WireValue& v, std::vector<float>& out, std::string& why) {
    return numberList(v, out, why, toFloat);
}

bool wireConvert(const WireValue& v, std::vector<int>& out, std::string& why) {
    return numberList(v, out, why, toInt);
}

bool wireConvert(const WireValue& v, std::vector<std::string>& out, std::string& why) {
    if (const auto* list = std::get_if<std::vector<std::string>>(&v)) {
        out = *list;
        return true;
    }
    why = "is not a list of texts";
    return false;
}

// Goes through the float list so each coordinate gets the same checks; out is written only once
// the count is known to be three.
bool wireConvert(const WireValue& v, Vec3& out, std::string& why) {
    std::vector<float> xyz;
    if (!wireConvert(v, xyz, why)) return false;
    if (xyz.size() != 3) {
        why = "is not a list of three numbers";
        return false;
    }
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

}  // namespace nw
