// Putting a stuck car back on the road: the R key and the screen's R button set it down on
// the nearest point of the running level's route, facing along the route, at a standstill.
// Where the level has no route it falls back to the controller's lift-and-straighten.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Wiring.h"
#include "platform/math/Math.h"

namespace game {

class GameManager;

struct RoutePoint {
    nw::Vec3 position;
    nw::Vec3 forward;  // along the route, level
    bool found = false;
};

// The nearest point to `at` on the polyline `path` (closed back to its start when `loop`).
RoutePoint nearestOnRoute(const std::vector<nw::Vec3>& path, bool loop, nw::Vec3 at);

// Only while the car is slower than 30 km/h, as the plain reset: it is for a stuck car.
void backOnRoute(GameManager& gm);

class RouteReset final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    void BackOnRoute();
};

}  // namespace game
