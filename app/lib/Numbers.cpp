// Strict number reading on std::from_chars (locale independent, no leading spaces).
#include "Numbers.h"

#include <charconv>
#include <cmath>

namespace nw::app {
namespace {

template <class T>
std::optional<T> readWhole(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars refuses a leading '+'; accept it as people write it.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return std::nullopt;
    }
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<long> readLong(std::string_view text) {
    return readWhole<long>(text);
}

std::optional<int> readInt(std::string_view text) {
    return readWhole<int>(text);
}

std::optional<double> readDouble(std::string_view text) {
    auto v = readWhole<double>(text);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

}  // namespace nw::app
