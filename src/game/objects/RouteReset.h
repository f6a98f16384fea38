// Putting a stuck car back on the road: the R key and the screen's R button set it down on
// the nearest point of the running level's route, facing along the route, at a standstill,
// short of any checkpoint gate there (a reset never counts one), with the driving cameras
// behind it at once. Where the level has no route it falls back to the controller's
// lift-and-straighten. Too fast for a reset, it says so.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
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

enum class ResetResult { Done, TooFast, NoCar };

// Only while the car is slower than 30 km/h, as the plain reset: it is for a stuck car.
ResetResult backOnRoute(GameManager& gm);

class RouteReset final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    // Shown when the car is too fast to reset; it hides itself again.
    nw::Ref<nw::GameObject> hint;
    void BackOnRoute();
};

}  // namespace game
