// On the player vehicle: a "Slow" zone shows the orbit camera for a moment, once. The
// orbit camera is used up: it is destroyed when the view ends.
#pragma once

#include "platform/core/Component.h"

namespace game {

class slowmotions final : public nw::Behaviour {
public:
    void onTriggerEnter(nw::Collider& other) override;
    void wait();
    bool running() const { return slowmotion; }

private:
    bool slowmotion = false;
};

}  // namespace game
