// Full weights on all four goals: the targets ride on the bike, so the limbs follow it.
#include "game/vehicle/Biker.h"

#include "platform/render/Animator.h"

namespace game {

// Pins the rider's limbs to four target transforms through the Animator that start() finds on the
// same object. Each IK pass sets the goals' weights first, then copies position and rotation from
// the targets. Without an Animator the pass does nothing.
void Biker::start() {
    animator = getComponent<nw::Animator>();
}

void Biker::onAnimatorIK(int) {
    if (!animator) return;
    using G = nw::AvatarIKGoal;
    // The targets are read from the refs anew on each pass, so reassigning one takes effect at the
    // next pass.
    const std::pair<G, nw::Transform*> goals[] = {{G::LeftHand, leftHandkIK.get()},
                                                  {G::LeftFoot, leftFootIK.get()},
                                                  {G::RightHand, rightHandkIK.get()},
                                                  {G::RightFoot, rightFootIK.get()}};
    for (const auto& [goal, t] : goals) {
        animator->setIKPositionWeight(goal, 1);
        animator->setIKRotationWeight(goal, 1);
    }
    for (const auto& [goal, t] : goals) {
        // A goal with no target is skipped, as there is no transform to read a pose from.
        if (!t) continue;
        animator->setIKPosition(goal, t->position());
        animator->setIKRotation(goal, t->rotation());
    }
}

const nw::WiringTable& Biker::wiring() {
    static const auto w = nw::Wiring<Biker>()
                              .ref(NW_NAMED(Biker, leftHandkIK))
                              .ref(NW_NAMED(Biker, rightHandkIK))
                              .ref(NW_NAMED(Biker, leftFootIK))
                              .ref(NW_NAMED(Biker, rightFootIK));
    return w.table();
}

}  // namespace game
