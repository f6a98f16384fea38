// The route reset: nearest point on the level's centre line, then a clean set-down there.
#include "game/mission/RouteReset.h"

#include <cmath>

#include "game/mission/GameManager.h"
#include "game/mission/RouteInfo.h"
#include "platform/core/GameObject.h"
#include "platform/packages/CarPhysics.h"
#include "platform/physics/Rigidbody.h"

namespace game {
namespace {

// Lifted as far as the plain reset lifts, so it drops clear of whatever held it.
constexpr float kSetDownHeight = 5;

// Moves a slow car back onto the road. backOnRoute asks runningRoute for the first active route,
// trying free ride, then coin hunt, then the career levels, and nearestOnRoute projects the car's
// position onto that route's path. Without a usable point, control passes to the controller's
// resetbtn.
const RouteInfo* runningRoute(const GameManager& gm) {
    auto routeOf = [](const nw::Ref<nw::GameObject>& o) -> const RouteInfo* {
        return o && o->activeInHierarchy() ? o->getComponent<RouteInfo>() : nullptr;
    };
    if (auto* r = routeOf(gm.freeMode)) return r;
    if (auto* r = routeOf(gm.CoinMode)) return r;
    for (const auto& level : gm.levels)
        if (auto* r = routeOf(level)) return r;
    return nullptr;
}

}  // namespace

RoutePoint nearestOnRoute(const std::vector<nw::Vec3>& path, bool loop, nw::Vec3 at) {
    RoutePoint best;
    float bestDistance = 0;
    size_t n = path.size();
    // Four points make three segments on an open path and four on a loop, the last joining back to
    // the first. The test for an empty path keeps the unsigned n - 1 from wrapping.
    size_t segments = loop ? n : (n > 0 ? n - 1 : 0);
    for (size_t i = 0; i < segments && n >= 2; ++i) {
        nw::Vec3 a = path[i], b = path[(i + 1) % n];
        nw::Vec3 ab = b - a;
        float len2 = dot(ab, ab);
        // Coinciding points give no direction and would divide by zero below.
        if (len2 < 1e-8f) continue;
        // Clamping keeps the point on the segment: from (0,0,0) to (10,0,0), a car at (13,0,2)
        // gives 1.3, held to 1, so the end point is used at squared distance 13.
        float t = std::clamp(dot(at - a, ab) / len2, 0.0f, 1.0f);
        nw::Vec3 p = a + ab * t;
        float d = (at - p).sqrMagnitude();
        if (!best.found || d < bestDistance) {
            nw::Vec3 f{ab.x, 0, ab.z};
            best = {p, f.normalized(), true};
            bestDistance = d;
        }
    }
    return best;
}

void backOnRoute(GameManager& gm) {
    if (!gm.vehicleObj) return;
    auto* car = gm.vehicleObj->getComponent<nw::CarPhysics>();
    if (!car || car->speed >= 30) return;
    const RouteInfo* route = runningRoute(gm);
    RoutePoint p =
        route ? nearestOnRoute(route->path, route->loop, gm.vehicleObj->transform().position())
              : RoutePoint{};
    if (!p.found) {
        gm.resetbtn();
        return;
    }
    nw::Transform& t = gm.vehicleObj->transform();
    t.setPosition(p.position + nw::Vec3{0, kSetDownHeight, 0});
    t.setRotation(nw::Quat::lookRotation(p.forward));
    if (auto* body = gm.vehicleObj->getComponent<nw::Rigidbody>()) {
        // Without clearing both velocities the car would carry its old motion and spin into the
        // new spot.
        body->setVelocity({});
        body->setAngularVelocity({});
    }
}

void RouteReset::BackOnRoute() {
    if (GameManager* gm = GameManager::instance.get()) backOnRoute(*gm);
}

const nw::WiringTable& RouteReset::wiring() {
    static const auto w = nw::Wiring<RouteReset>().op("BackOnRoute", &RouteReset::BackOnRoute);
    return w.table();
}

}  // namespace game
