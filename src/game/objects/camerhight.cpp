// The stunt launch freezes the car's rotation, poses it from the level's row and runs the
// game at half speed; `wait` (3.5 scaled seconds later) throws it out of the stunt.
#include "game/objects/camerhight.h"

#include "game/camera/CamerFollow.h"
#include "game/camera/camerroate.h"
#include "game/mission/GameManager.h"
#include "game/progress/SceneHelpers.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

// Reacts to tagged trigger zones the car enters: tunnel tags retune the follow camera's damping,
// the coin tag pays a bonus, and "Move" starts the stunt. `launch` takes the pose from `stuntFor`
// and schedules `wait`, which restores the body and time scale and then pushes the car by
// `stuntPush`. The bonus runs separately from the trigger to `active`, with `oncetime` as its
// latch. Both paths switch the nitro button back on at their end.
void setNitroButton(bool interactable) {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->nosbtn) return;
    if (auto* b = gm->nosbtn->getComponent<nw::Button>()) b->interactable = interactable;
}

}  // namespace

// Rows exist for the odd levels 1 to 19; any other index returns false and leaves `out` untouched.
// Level 9, for example, gets field of view 120, a z angle of 90 and drag 1.25.
bool stuntFor(int level, StuntPose& out) {
    switch (level) {
        case 1:
        case 3:
            out = {90, {10, 180, 0}, 1.25f, true};
            return true;
        case 5:
        case 7:
            out = {125, {0, -90, 90}, 1.25f, false};
            return true;
        case 9:
        case 11:
        case 15:
        case 19:
            out = {120, {0, 0, 90}, 1.25f, false};
            return true;
        case 13:
        case 17:
            out = {130, {-162, 0, 0}, 1.5f, false};
            return true;
        default:
            return false;
    }
}

// Levels 1, 3, 13 and 17 take the default push along negative z, and so does the -1 that `wait`
// passes when there is no controller.
nw::Vec3 stuntPush(int level) {
    constexpr float kPush = 600000;
    switch (level) {
        case 5:
        case 7:
            return {-kPush, 0, 0};
        case 9:
        case 11:
        case 15:
        case 19:
            return {0, 0, kPush};
        default:
            return {0, 0, -kPush};
    }
}

void camerhight::onTriggerEnter(nw::Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == "Enter" || tag == "Exit") {
        if (!camer) return;
        if (auto* follow = camer->getComponent<CamerFollow>()) {
            bool enter = tag == "Enter";
            follow->smoothFollowSettings.heightDamping = enter ? 2.0f : 7.0f;
            follow->smoothFollowSettings.rotationDamping = enter ? 3.0f : 5.0f;
        }
    } else if (tag == "100Coins") {
        // Touching the zone again pays nothing until `active` clears the latch, so several
        // colliders entering together earn 5000 once.
        if (!oncetime) {
            oncetime = true;
            playEffect(part);
            setActive(coinpop, true);
            addCoins(5000);
        }
        invoke(&camerhight::active, 10);
    } else if (tag == "Move") {
        launch();
    }
}

void camerhight::launch() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    nw::GameObject* orbit = gm->camerroate.get();
    if (orbit)
        if (auto* c = orbit->getComponent<camerroate>()) c->Player = transform();
    setNitroButton(false);

    StuntPose pose{};
    if (!stuntFor(gm->currentLevel, pose)) return;
    if (orbit)
        if (auto* cam = orbit->getComponentInChildren<nw::Camera>(true))
            cam->fieldOfView = pose.fieldOfView;
    nw::Vec3 euler = pose.euler;
    if (pose.keepsRoll) euler.z = transform().rotation().z;
    auto* body = getComponent<nw::Rigidbody>();
    if (body) {
        body->constraints |= nw::FreezeRotation;
        body->drag = pose.drag;
    }
    transform().setRotation(nw::Quat::euler(euler));
    if (orbit) orbit->setActive(true);
    // At half speed the 3.5 scaled seconds before `wait` last about 7 real seconds.
    nw::Time::setTimeScale(0.5f);
    invoke(&camerhight::wait, 3.5f);
}

void camerhight::wait() {
    GameManager* gm = GameManager::instance.get();
    if (auto* body = getComponent<nw::Rigidbody>()) {
        body->constraints = nw::FreezeNone;
        body->isKinematic = false;
        body->drag = 0;
    }
    // Kept outside the body and controller checks, so normal speed returns even if either is
    // missing.
    nw::Time::setTimeScale(1);
    if (auto* body = getComponent<nw::Rigidbody>())
        body->addForce(stuntPush(gm ? gm->currentLevel : -1));
    if (gm) setActive(gm->camerroate, false);
    setNitroButton(true);
}

void camerhight::active() {
    oncetime = false;
    setActive(coinpop, false);
    setActive(part, false);
    setNitroButton(true);
}

}  // namespace game
