// Removes an effect once it has played: destroys its object after `destroyTime` scaled
// seconds of frames, so pausing holds it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Wiring.h"

namespace game {

class destroyAfter final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    float destroyTime = 5;

private:
    float timer = 0;

public:
    void update() override;

    float elapsed() const { return timer; }
};

}  // namespace game
