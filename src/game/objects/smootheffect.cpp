// The delayed blast and the harmless one.
#include "game/objects/smootheffect.h"

#include "game/mission/GameManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace game {

// Pushes nearby bodies outwards and, for `smootheffect`, leads on to mission failure. Both
// components share `blast`, which passes over colliders that have no body. `smootheffect` runs as
// a chain of delayed calls, each scheduling the next: `start`, `wait`, `ok`, `ok1`.
void blast(nw::Vec3 centre, float radius, float power, float upwardsModifier) {
    for (nw::Collider* c : nw::Physics::overlapSphere(centre, radius))
        if (nw::Rigidbody* body = c->attachedRigidbody())
            body->addExplosionForce(power, centre, radius, upwardsModifier);
}

void smootheffect::start() {
    invoke(&smootheffect::wait, 0.01f);
}

void smootheffect::wait() {
    blast(transform().position(), radius, power, 200);
    invoke(&smootheffect::ok, 2);
}

// Sets `gameover` one second before the failure is reported, about 2 s after the blast.
void smootheffect::ok() {
    if (GameManager* gm = GameManager::instance.get()) gm->gameover = true;
    invoke(&smootheffect::ok1, 1);
}

// The delays add up to 0.01 + 2 + 1 = 3.01 s. A win by then, or a cleared `gameover`, stops the
// failure.
void smootheffect::ok1() {
    GameManager* gm = GameManager::instance.get();
    if (gm && !gm->win && gm->gameover) gm->failFor(FailCause::Blast);
}

// Throws at once, with an upwards modifier of 3 against 200 above, and leaves the mission state
// alone.
void ExplosionForce::start() {
    blast(transform().position(), radius, power, 3);
}

const nw::WiringTable& smootheffect::wiring() {
    static const auto w = nw::Wiring<smootheffect>()
                              .value(NW_NAMED(smootheffect, radius))
                              .value(NW_NAMED(smootheffect, power));
    return w.table();
}

const nw::WiringTable& ExplosionForce::wiring() {
    static const auto w = nw::Wiring<ExplosionForce>()
                              .value(NW_NAMED(ExplosionForce, radius))
                              .value(NW_NAMED(ExplosionForce, power));
    return w.table();
}

}  // namespace game
