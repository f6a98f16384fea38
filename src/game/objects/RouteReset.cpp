// The route reset: nearest point on the level's centre line, then a clean set-down there.
#include "game/objects/RouteReset.h"

#include <cmath>

#include "game/camera/CamerFollow.h"
#include "game/mission/GameManager.h"
#include "game/mission/RouteInfo.h"
#include "game/mission/objective.h"
#include "game/objects/checkpoint.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {
namespace {

// Lifted as far as the plain reset lifts, so it drops clear of whatever held it.
constexpr float kSetDownHeight = 5;
// Half a car's length and a margin: how near a gate's box the car may be set down.
constexpr float kCarReach = 3;
constexpr float kStepBack = 2;  // metres back along the route while a gate is in the way

// Would a car set down (and dropping) at `at` touch a live checkpoint's gate?
bool inCheckpointGate(nw::Vec3 at) {
    for (checkpoint* c : nw::findObjectsOfType<checkpoint>()) {
        auto* box = c->getComponent<nw::BoxCollider>();
        if (!c->isActiveAndEnabled() || !box || !box->enabled()) continue;
        nw::Vec3 local = c->transform().inverseTransformPoint(at) - box->center;
        if (std::fabs(local.x) < box->size.x / 2 + kCarReach &&
            std::fabs(local.z) < box->size.z / 2 + kCarReach)
            return true;
    }
    return false;
}

// The driving cameras meet the car where it now is, behind it, instead of swinging round.
void camerasBehind(GameManager& gm) {
    if (gm.maincam)
        if (auto* chase = gm.maincam->getComponent<nw::ChaseCamera>()) chase->snapBehind();
    if (gm.obj && gm.currentLevel >= 0 &&
        static_cast<size_t>(gm.currentLevel) < gm.obj->camers.size())
        if (const auto& cam = gm.obj->camers[static_cast<size_t>(gm.currentLevel)])
            if (auto* follow = cam->getComponent<CamerFollow>();
                follow && follow->isActiveAndEnabled())
                follow->SnapBehind();
}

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
    size_t segments = loop ? n : (n > 0 ? n - 1 : 0);
    for (size_t i = 0; i < segments && n >= 2; ++i) {
        nw::Vec3 a = path[i], b = path[(i + 1) % n];
        nw::Vec3 ab = b - a;
        float len2 = dot(ab, ab);
        if (len2 < 1e-8f) continue;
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

ResetResult backOnRoute(GameManager& gm) {
    if (!gm.vehicleObj) return ResetResult::NoCar;
    auto* car = gm.vehicleObj->getComponent<nw::CarPhysics>();
    if (!car) return ResetResult::NoCar;
    if (car->speed >= 30) return ResetResult::TooFast;
    const RouteInfo* route = runningRoute(gm);
    RoutePoint p =
        route ? nearestOnRoute(route->path, route->loop, gm.vehicleObj->transform().position())
              : RoutePoint{};
    if (!p.found) {
        gm.resetbtn();
        camerasBehind(gm);
        return ResetResult::Done;
    }
    for (int i = 0; i < 30 && inCheckpointGate(p.position); ++i) {
        RoutePoint back =
            nearestOnRoute(route->path, route->loop, p.position - p.forward * kStepBack);
        if (!back.found) break;
        p = back;
    }
    nw::Transform& t = gm.vehicleObj->transform();
    t.setPosition(p.position + nw::Vec3{0, kSetDownHeight, 0});
    t.setRotation(nw::Quat::lookRotation(p.forward));
    if (auto* body = gm.vehicleObj->getComponent<nw::Rigidbody>()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    camerasBehind(gm);
    return ResetResult::Done;
}

void RouteReset::BackOnRoute() {
    GameManager* gm = GameManager::instance.get();
    if (gm && backOnRoute(*gm) == ResetResult::TooFast && hint) hint->setActive(true);
}

const nw::WiringTable& RouteReset::wiring() {
    static const auto w = nw::Wiring<RouteReset>()
                              .ref(NW_NAMED(RouteReset, hint))
                              .op(NW_NAMED(RouteReset, BackOnRoute));
    return w.table();
}

}  // namespace game
