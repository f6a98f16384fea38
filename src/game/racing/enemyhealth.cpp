// A wrecked car keeps its place (kinematic) and its fire until it is removed.
#include "game/racing/enemyhealth.h"

#include "game/mission/GameManager.h"
#include "game/progress/SceneHelpers.h"
#include "platform/core/Log.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/ArcadeCarAI.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

// Handles an enemy car's splash, its wreck and the mission win. The trigger callback derives the
// splash from the car's speed, while the wreck operation strips the components that move the car
// and then schedules the removal of the whole object. Once the shared mission controller reports a
// win or a loss, the splash is left as it is.
void enemyhealth::start() {
    die = false;
}

void enemyhealth::onTriggerStay(nw::Collider& other) {
    GameManager* gm = GameManager::instance.get();
    if (gm && (gm->win || gm->gameover)) return;
    auto* car = getComponent<nw::ArcadeCar>();
    // Needs the arcade car component, which a wreck has lost; exactly 5 is still too slow.
    bool splash = other.gameObject().compareTag("water") && car && car->speed > 5;
    setActive(watersplash, splash);
}

void enemyhealth::Dead() {
    nw::Log::info("dead");
    setActive(fireparticles, true);
    // A kinematic body ignores gravity, so the wreck does not fall once its box collider is gone.
    if (auto* rb = getComponent<nw::Rigidbody>()) rb->isKinematic = true;
    if (auto* box = getComponent<nw::BoxCollider>()) nw::destroy(*box);
    if (auto* car = getComponent<nw::ArcadeCar>()) nw::destroy(*car);
    if (auto* driver = getComponent<nw::ArcadeCarAI>()) nw::destroy(*driver);
    die = true;
    invoke(&enemyhealth::end, 10);
}

void enemyhealth::win() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    gm->MissionComplete();
    gm->win = true;
}

void enemyhealth::end() {
    nw::destroy(gameObject());
}

const nw::WiringTable& enemyhealth::wiring() {
    static const auto w = nw::Wiring<enemyhealth>()
                              .ref(NW_NAMED(enemyhealth, fireparticles))
                              .ref(NW_NAMED(enemyhealth, watersplash))
                              .op(NW_NAMED(enemyhealth, Dead))
                              .op(NW_NAMED(enemyhealth, win));
    return w.table();
}

}  // namespace game
