// The checked value reads, with the wording every content file's reports share.
#include "platform/data/DataFields.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "platform/core/Log.h"

namespace nw::data {

void Issues::report(const std::string& line) {
    // A long-lived log (a reader's for every load of its file) never wraps.
    if (count < std::numeric_limits<int>::max()) ++count;
    // A null `log` is fine: the line is dropped but still counted, so a caller can use Issues just
    // to learn whether anything was wrong.
    if (log) log(line);
}

void Issues::field(const std::string& where, const std::string& key, const std::string& why,
                   const std::string& used) {
    report(where + ": field '" + key + "' " + why + "; " + used + " used");
}

// Each call hands out a fresh count starting at 0, so totals from two error logs are not added
// together.
Issues errorLog() {
    Issues i;
    i.log = [](const std::string& line) { Log::error(line); };
    return i;
}

std::string show(double v) {
    std::ostringstream s;
    // Default stream formatting keeps six significant digits. A float 0.1 widened to double is
    // 0.10000000149..., yet reads as "0.1" in a report, while 1234567 reads as "1.23457e+06".
    s << v;
    return s.str();
}

std::string show(Vec3 v) {
    return "(" + show(v.x) + ", " + show(v.y) + ", " + show(v.z) + ")";
}

namespace {

// A fragment, not a sentence: Issues::field() puts it right after the key, as in "field 'volume'
// is out of range (0 to 1)".
std::string rangeText(Range r) {
    return "is out of range (" + show(r.lo) + " to " + show(r.hi) + ")";
}

// A JSON number (booleans are not) that is finite and within the range.
bool inRange(const json& v, Range r) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Both ends count as inside. The finite check matters when a caller passes an infinite bound,
    // which the two comparisons alone would let an infinite value meet.
    return std::isfinite(d) && d >= r.lo && d <= r.hi;
}

// `n` numbers, each in `each`, into `out`; false after reporting.
bool numbers(const json& item, const char* key, size_t n, float* out, Range each,
             const std::string& where, const std::string& used, Issues& issues) {
    const json* v = member(item, key);
    if (!v) return false;
    // `shape` is tested first in the loop condition, so a value that is not an array of exactly n
    // items is never indexed.
    bool shape = v->is_array() && v->size() == n;
    for (size_t k = 0; shape && k < n; ++k) shape = (*v)[k].is_number();
    if (!shape) {
        static const char* const kCounts[] = {"no", "one", "two", "three", "four"};
        // Counts below five are spelled out: n = 3 gives "is not three numbers", n = 6 gives "is
        // not 6 numbers".
        issues.field(where, key,
                     "is not " + (n < 5 ? std::string(kCounts[n]) : std::to_string(n)) + " numbers",
                     used);
        return false;
    }
    // Checking every item before writing the first keeps `out` whole: [1, 2, 99999] with a limit
    // of 2000 fails on the third item and leaves all of `out` as it was.
    for (size_t k = 0; k < n; ++k)
        if (!inRange((*v)[k], each)) {
            issues.field(where, key, rangeText(each), used);
            return false;
        }
    for (size_t k = 0; k < n; ++k) out[k] = static_cast<float>((*v)[k].get<double>());
    return true;
}

}  // namespace

const json* member(const json& item, const char* key) {
    // Null here means absent, or that `item` is no object. A key written with the value null does
    // give a pointer, so the readers report it as the wrong kind instead of passing over it
    // quietly. The pointer aims into `item` and lasts only while that stays unchanged.
    if (!item.is_object()) return nullptr;
    auto it = item.find(key);
    return it == item.end() ? nullptr : &*it;
}

bool readNumber(const json& item, const char* key, float& out, Range r, const std::string& where,
                Issues& issues) {
    const json* v = member(item, key);
    if (!v) return false;
    // inRange() would refuse a non-number too, but then the report would blame the range; this
    // test gives the wrong kind its own wording.
    if (!v->is_number()) {
        issues.field(where, key, "is not a number", show(out));
        return false;
    }
    if (!inRange(*v, r)) {
        issues.field(where, key, rangeText(r), show(out));
        return false;
    }
    // The range test ran on the double, so `r` has to stay within what a float can hold for this
    // conversion to be defined.
    out = static_cast<float>(v->get<double>());
    return true;
}

bool readInt(const json& item, const char* key, int& out, Range r, const std::string& where,
             Issues& issues) {
    const json* v = member(item, key);
    if (!v) return false;
    if (!v->is_number()) {
        issues.field(where, key, "is not a number", show(out));
        return false;
    }
    // Compared as a double first so that 1e20 never reaches an integer conversion.
    if (!inRange(*v, r)) {
        issues.field(where, key, rangeText(r), show(out));
        return false;
    }
    const double d = v->get<double>();
    // Goes by the value, not by how it is written: 3.0 is taken as 3, while 2.5 is reported and
    // `out` keeps its value.
    if (d != std::floor(d)) {
        issues.field(where, key, "is not a whole number", show(out));
        return false;
    }
    // Defined only because d has passed the range test, so the bounds in `r` must themselves fit
    // an int.
    out = static_cast<int>(d);
    return true;
}

bool readBool(const json& item, const char* key, bool& out, const std::string& where,
              Issues& issues) {
    const json* v = member(item, key);
    if (!v) return false;
    // No conversion from other kinds: 1, 0 and "true" are all reported.
    if (!v->is_boolean()) {
        issues.field(where, key, "is not true or false", out ? "true" : "false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool readText(const json& item, const char* key, std::string& out, size_t maxLength,
              const std::string& where, Issues& issues) {
    const json* v = member(item, key);
    if (!v) return false;
    if (!v->is_string()) {
        issues.field(where, key, "is not a text", "'" + out + "'");
        return false;
    }
    const auto& s = v->get_ref<const std::string&>();
    // The length is in bytes, not characters, so a letter that takes two bytes in UTF-8 counts
    // twice. A text of exactly maxLength bytes passes.
    if (s.size() > maxLength) {
        issues.field(where, key, "is longer than " + std::to_string(maxLength) + " bytes",
                     "'" + out + "'");
        return false;
    }
    out = s;
    return true;
}

bool readNumbers(const json& item, const char* key, float* out, size_t n, Range each,
                 const std::string& used, const std::string& where, Issues& issues) {
    // numbers() takes `where` before `used`, the reverse of this signature. Both are strings, so
    // the compiler would not notice a swap.
    return numbers(item, key, n, out, each, where, used, issues);
}

bool readVec2(const json& item, const char* key, Vec2& out, Range each, const std::string& where,
              Issues& issues) {
    // Left unset on purpose of the contract with numbers(): it fills both slots or returns false,
    // and `v` is read only after true.
    float v[2];
    if (!numbers(item, key, 2, v, each, where, "(" + show(out.x) + ", " + show(out.y) + ")",
                 issues))
        return false;
    out = {v[0], v[1]};
    return true;
}

bool readVec3(const json& item, const char* key, Vec3& out, Range each, const std::string& where,
              Issues& issues) {
    float v[3];
    if (!numbers(item, key, 3, v, each, where, show(out), issues)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool readColor(const json& item, const char* key, Color& out, const std::string& where,
               Issues& issues) {
    float v[4];
    const std::string used =
        "(" + show(out.r) + ", " + show(out.g) + ", " + show(out.b) + ", " + show(out.a) + ")";
    // All four channels are required, so [1, 0, 0] without alpha is reported as "is not four
    // numbers" and the old colour stays.
    if (!numbers(item, key, 4, v, {0, 1}, where, used, issues)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

const json* readList(const json& item, const char* key, const std::string& where, Issues& issues) {
    const json* v = member(item, key);
    if (!v) return nullptr;
    if (!v->is_array()) {
        // Nothing stands in for a bad list, so this words its own line instead of going through
        // Issues::field(), which would end it with "used".
        issues.report(where + ": field '" + key + "' is not a list; ignored");
        return nullptr;
    }
    return v;
}

const json* readObject(const json& item, const char* key, const std::string& used,
                       const std::string& where, Issues& issues) {
    const json* v = member(item, key);
    if (!v) return nullptr;
    if (!v->is_object()) {
        // There is no `out` whose current value could be shown, so the caller passes the wording
        // for what replaces the object.
        issues.field(where, key, "is not an object", used);
        return nullptr;
    }
    return v;
}

}  // namespace nw::data
