// What the headless and desktop loops share about time: when a time counts as reached,
// and how they print seconds in log lines.
#pragma once

#include <cstdio>
#include <string>

namespace nw::loop {

// Float frame times do not add up exactly (50 x 0.02f < 1): a time counts as reached this
// close to it, so --seconds 1 --dt 0.02 runs 50 frames, not 51.
inline constexpr double kTimeSlack = 1e-6;

inline std::string seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", s);
    return buf;
}

}  // namespace nw::loop
