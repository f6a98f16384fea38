// Acts once, on whichever of the two end conditions it sees first.
#include "game/objects/particlesactive.h"

#include "game/mission/GameManager.h"
#include "game/progress/SceneHelpers.h"
#include "platform/packages/CarPhysicsAI.h"
#include "platform/physics/Rigidbody.h"

namespace game {

// Watches the shared `GameManager` each frame until the mission ends, then reacts once.
// `GameoverOnce` is tested first, so it takes precedence over a win seen in the same frame.
// Failure shows the particles at once, while a win schedules `wait` to stop the cars.
void particlesactive::update() {
    if (once) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (gm->GameoverOnce) {
        once = true;
        for (size_t i = 0; i < 2 && i < particles.size(); ++i) setActive(particles[i], true);
    } else if (gm->win) {
        once = true;
        invoke(&particlesactive::wait, 1);
    }
}

// A kinematic body no longer answers to forces. The second car also has its driving component
// switched off.
void particlesactive::wait() {
    for (size_t i = 0; i < 2 && i < cars.size(); ++i)
        if (auto* body = bodyOf(cars[i])) body->isKinematic = true;
    if (cars.size() > 1 && cars[1])
        if (auto* ai = cars[1]->getComponent<nw::CarPhysicsAI>()) ai->setEnabled(false);
}

const nw::WiringTable& particlesactive::wiring() {
    static const auto w = nw::Wiring<particlesactive>()
                              .list(NW_NAMED(particlesactive, particles))
                              .list(NW_NAMED(particlesactive, cars));
    return w.table();
}

}  // namespace game
