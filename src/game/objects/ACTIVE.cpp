// Delayed start of an opponent's driver.
#include "game/objects/ACTIVE.h"

#include "platform/core/GameObject.h"
#include "platform/packages/CarPhysicsAI.h"

namespace game {

// Start schedules `wait` for `time` seconds later, and `wait` enables the CarPhysicsAI on the same
// object, doing nothing if there is none.
void ACTIVE::start() {
    invoke(&ACTIVE::wait, static_cast<float>(time));
}

void ACTIVE::wait() {
    if (auto* ai = getComponent<nw::CarPhysicsAI>()) ai->setEnabled(true);
}

const nw::WiringTable& ACTIVE::wiring() {
    static const auto w = nw::Wiring<ACTIVE>().value(NW_NAMED(ACTIVE, time));
    return w.table();
}

}  // namespace game
