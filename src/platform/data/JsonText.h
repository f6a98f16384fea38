// Parsing JSON text from outside (content, screens, settings, downloads) with one bound on
// how deeply arrays and objects nest, checked while the parser goes: none of our files
// nests more than a few levels, and a deep value would cost a stack frame per level in
// every walk or copy of it. Nothing is built past the bound.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace nw {

inline constexpr int kMaxJsonDepth = 64;

// The tree of `text` in `out`; false with `why` ("not valid JSON", "nested deeper than
// 64 levels") and `out` null when it is not JSON or nests too deep.
bool parseJson(std::string_view text, nlohmann::json& out, std::string* why = nullptr);
bool parseJson(std::string_view text, nlohmann::ordered_json& out, std::string* why = nullptr);

}  // namespace nw
