// The words input scripts are written in, shared by the run recorder and the replay tape:
// numbers that read back as the same float, and the names of touch phases.
#pragma once

#include <string>

#include "platform/input/Input.h"

namespace nw {

// Nine significant digits give back the same float when read.
std::string scriptNumber(double v);
const char* touchPhaseWord(TouchPhase p);

}  // namespace nw
