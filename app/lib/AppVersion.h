// The game's version string.
#pragma once

namespace nw {
const char* appVersion();
}  // namespace nw
