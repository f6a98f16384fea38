// The game's version string, shown by --version: the CMake project version.
#include "AppVersion.h"

namespace nw {
const char* appVersion() {
    return NW_VERSION;
}
}  // namespace nw
