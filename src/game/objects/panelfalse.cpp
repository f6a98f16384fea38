// One delayed hide, scheduled before the first frame.
#include "game/objects/panelfalse.h"

#include "platform/core/GameObject.h"

namespace game {

void panelfalse::start() {
    invoke(&panelfalse::wait, static_cast<float>(time));
}

void panelfalse::wait() {
    gameObject().setActive(false);
}

}  // namespace game
