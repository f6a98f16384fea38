// The skid marks are one renderer the vehicle physics creates at run time, found by name.
#include "game/racing/chaseenemy.h"

#include "game/progress/SceneHelpers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace game {

namespace {

// Switches a car's water effects as it stays in and leaves trigger colliders. The stay callback
// sets the splash, the wheel animators and the hidden skid marks again on each call, and the exit
// callback reverses them. The ramp push needs no undoing, since it lasts just as long as the calls
// do.
void showSkidmarks(bool on) {
    nw::GameObject* marks = nw::GameObject::find("SkidmarksManager(Clone)");
    if (!marks) return;
    if (auto* r = marks->getComponent<nw::MeshRenderer>()) r->setEnabled(on);
    if (auto* r = marks->getComponent<nw::TrailRenderer>()) r->setEnabled(on);
}

}  // namespace

void chaseenemy::onTriggerStay(nw::Collider& other) {
    if (other.gameObject().compareTag("water")) {
        setActive(watersplash, true);
        showSkidmarks(false);
        for (auto& wheel : carwheels)
            if (wheel)
                if (auto* anim = wheel->getComponent<nw::Animator>()) anim->setEnabled(true);
    }
    if (other.gameObject().compareTag("ramp"))
        if (auto* rb = getComponent<nw::Rigidbody>()) {
            // The push follows the car's own axes, not the ramp's, so a car that enters askew is
            // driven the way it points.
            rb->addForce(transform().forward() * 10000);
            rb->addForce(transform().up() * 3000);
        }
}

void chaseenemy::onTriggerExit(nw::Collider& other) {
    if (!other.gameObject().compareTag("water")) return;
    setActive(watersplash, false);
    for (auto& wheel : carwheels) {
        if (!wheel) continue;
        wheel->transform().setLocalRotation(nw::Quat{});
        if (auto* anim = wheel->getComponent<nw::Animator>()) anim->setEnabled(false);
    }
    // Has to follow the loop, which has just set these wheels to no rotation and would wipe the
    // half turn.
    for (size_t i : {size_t{0}, size_t{2}})
        if (i < carwheels.size() && carwheels[i])
            carwheels[i]->transform().setLocalEulerAngles({0, 180, 0});
    showSkidmarks(true);
}

}  // namespace game
