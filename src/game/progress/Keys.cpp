// The key catalogue is header-only; this unit keeps the library non-empty on its own.
#include "game/progress/Keys.h"
