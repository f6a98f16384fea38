// The attack asks for no outcome itself: the wreck (which may carry a delayed blast) and
// the mission clock carry the run on.
#include "game/objects/careffect.h"

#include "game/mission/GameManager.h"
#include "game/mission/objective.h"
#include "game/progress/Keys.h"
#include "game/progress/SceneHelpers.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animation.h"
#include "platform/store/PrefStore.h"

namespace game {

// Plays out the animal's attack in a single trigger call: the animal stops and animates, the panel
// and driving cameras go off, and a wreck takes the car's place. `start` looks up the objective
// beforehand, because its camera list is indexed by level. The car is switched off last, after its
// child has been released and its pose copied to the wreck.
void careffect::start() {
    obj = nw::findObjectOfType<objective>();
}

void careffect::onTriggerEnter(nw::Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->vehicleObj) return;
    nw::GameObject& player = *gm->vehicleObj;
    if (auto* agent = getComponent<nw::NavMeshAgent>()) agent->speed = 0;
    setActive(gm->gameplayPanel, false);
    if (auto* anim = getComponentInChildren<nw::Animation>()) anim->play("Attack");

    bool freeRide = nw::prefs().getInt(keys::Mode) == 1;
    if (auto* body = player.getComponent<nw::Rigidbody>())
        body->addForce({0, 0, freeRide ? 1000.0f : 10000.0f}, nw::ForceMode::VelocityChange);
    if (player.transform().childCount() > 0) {
        nw::Transform& blast = player.transform().child(0);
        blast.gameObject().setActive(true);
        // Detached before the car is deactivated, since a child still under it would go inactive
        // too.
        blast.setParent(nullptr);
    }
    setActive(gm->maincam, false);
    // A negative vehicle index turns into a huge unsigned value here, so the bounds check below
    // rejects it.
    size_t n = static_cast<size_t>(gm->currentVehicle);
    if (n < brokencars.size() && brokencars[n])
        nw::instantiate(brokencars[n], player.transform().position(),
                        player.transform().rotation());
    // Free ride skips the level camera; the sign test must precede the cast.
    if (!freeRide && obj && gm->currentLevel >= 0 &&
        static_cast<size_t>(gm->currentLevel) < obj->camers.size())
        setActive(obj->camers[static_cast<size_t>(gm->currentLevel)], false);
    player.setActive(false);
}

const nw::WiringTable& careffect::wiring() {
    static const auto w = nw::Wiring<careffect>().prefabs(NW_NAMED(careffect, brokencars));
    return w.table();
}

}  // namespace game
