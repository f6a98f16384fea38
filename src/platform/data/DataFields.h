// The one checked reader of values from outside JSON: content files (levels, vehicles,
// prefabs, screens, worlds), the ads settings and the remote settings. Each value is
// checked for its type, that it is finite and that it lies in a range the game can use. A
// bad one is reported in one line naming the file and item (`where`) and the field, with
// what is used instead ("prefabs/wall.json: wall/brick3: field 'scale' is not three
// numbers; (1, 1, 1) used"), and the caller's value is left as it was. An absent field is
// quiet: every field is optional unless the caller says otherwise.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/math/Math.h"

namespace nw::data {

using nlohmann::json;

struct Range {
    double lo, hi;
};

// Where the one-line reports go, and how many there were.
struct Issues {
    std::function<void(const std::string& line)> log;
    int count = 0;

    void report(const std::string& line);
    // "<where>: field '<key>' <why>; <used> used".
    void field(const std::string& where, const std::string& key, const std::string& why,
               const std::string& used);
};

// Reports that go to the error log.
Issues errorLog();

std::string show(double v);
std::string show(Vec3 v);

// The member `key` of an object, or null.
const json* member(const json& item, const char* key);

// Each returns true when the field was there and good and `out` now holds it.
bool readNumber(const json& item, const char* key, float& out, Range r, const std::string& where,
                Issues& issues);
bool readInt(const json& item, const char* key, int& out, Range r, const std::string& where,
             Issues& issues);
bool readBool(const json& item, const char* key, bool& out, const std::string& where,
              Issues& issues);
bool readText(const json& item, const char* key, std::string& out, size_t maxLength,
              const std::string& where, Issues& issues);
bool readVec2(const json& item, const char* key, Vec2& out, Range each, const std::string& where,
              Issues& issues);
bool readVec3(const json& item, const char* key, Vec3& out, Range each, const std::string& where,
              Issues& issues);
// `n` numbers, each in `each`; `used` says what stands in for a bad list.
bool readNumbers(const json& item, const char* key, float* out, size_t n, Range each,
                 const std::string& used, const std::string& where, Issues& issues);
// [r, g, b, a], each from 0 to 1.
bool readColor(const json& item, const char* key, Color& out, const std::string& where,
               Issues& issues);

// The list or object under `key`, or null: quiet when absent, reported when of another
// kind ("field 'levels' is not a list; ignored", "field 'start' is not an object; <used>
// used").
const json* readList(const json& item, const char* key, const std::string& where, Issues& issues);
const json* readObject(const json& item, const char* key, const std::string& used,
                       const std::string& where, Issues& issues);

}  // namespace nw::data
