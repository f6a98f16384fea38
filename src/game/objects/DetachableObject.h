// On a part held by a breakable joint: the first break of the mission fails it 2 s later
// unless the goal is reached by then.
#pragma once

#include "platform/core/Component.h"

namespace game {

class DetachableObject final : public nw::Behaviour {
public:
    void onJointBreak(float breakForce) override;
    void wait();
};

}  // namespace game
