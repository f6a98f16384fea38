// One delayed show, scheduled before the first frame.
#include "game/objects/crossbtnactive.h"

namespace game {

void crossbtnactive::start() {
    invoke(&crossbtnactive::wait, static_cast<float>(time));
}

void crossbtnactive::wait() {
    if (cross) cross->setActive(true);
}

}  // namespace game
