// The game's version string, shown by --version.
#include "AppVersion.h"

namespace nw {
const char* appVersion() {
    return "0.1";
}
}  // namespace nw
