// Strict number reading for the command line and the input script: the whole text must be
// the number, and non-finite values are refused.
#pragma once

#include <optional>
#include <string_view>

namespace nw::app {

std::optional<long> readLong(std::string_view text);
std::optional<int> readInt(std::string_view text);  // within 32 bits
std::optional<double> readDouble(std::string_view text);

}  // namespace nw::app
