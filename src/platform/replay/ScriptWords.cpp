// Input-script words.
#include "platform/replay/ScriptWords.h"

#include <cstdio>

namespace nw {

// Turns values into script text: numbers are printed with nine significant digits, so the float
// 0.1 gives "0.100000001", and touch phases become lowercase words.
std::string scriptNumber(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

const char* touchPhaseWord(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "canceled";
    }
    // Reached only by a value that none of the cases names.
    return "canceled";
}

}  // namespace nw
