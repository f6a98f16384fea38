// The rider on the bicycle: at each inverse-kinematics pass its hands are pinned to the
// handlebar and its feet to the pedals, whatever the animation does.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Wiring.h"

namespace nw {
class Animator;
}

namespace game {

class Biker final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::Transform> leftHandkIK, rightHandkIK, leftFootIK, rightFootIK;
    nw::Ref<nw::Animator> animator;

    void start() override;
    void onAnimatorIK(int layer) override;
};

}  // namespace game
