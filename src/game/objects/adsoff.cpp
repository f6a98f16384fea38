// Bound to a button in the scene.
#include "game/objects/adsoff.h"

namespace game {

void adsoff::adsfalse() {
    if (ads) ads->setActive(false);
}

}  // namespace game
