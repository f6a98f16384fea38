// On a level's root: hands the route's checkpoint count to the mission controller when
// the level comes into play, and keeps the guide arrow's target on the next checkpoint.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace game {

class RouteInfo final : public nw::Behaviour {
public:
    int totalcheckpoint = 0;
    std::vector<nw::Ref<nw::GameObject>> route;  // the checkpoints in driving order
    // The road's centre line in driving order (closed when `loop`), where a stuck car is
    // put back.
    std::vector<nw::Vec3> path;
    bool loop = false;
    void start() override;
    void update() override;
};

}  // namespace game
