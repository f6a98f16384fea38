// Level props from data. Only a route's first checkpoint is visible at the start; each
// one reveals the next when passed.
#include "scenes/LevelContent.h"

#include <algorithm>
#include <cmath>

#include "game/mission/GameManager.h"
#include "game/objects/checkpoint.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "scenes/WorldBuild.h"

namespace scenes {

using nw::GameObject;

void RouteInfo::start() {
    if (auto* gm = game::GameManager::instance.get()) gm->totalcheckpoint = totalcheckpoint;
}

void RouteInfo::update() {
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm || !gm->followcheckpoint) return;
    // The next checkpoint is the first shown one that still has its trigger.
    for (auto& cp : route) {
        if (cp && cp->activeInHierarchy() && cp->getComponent<nw::BoxCollider>()) {
            gm->followcheckpoint->transform().setPosition(cp->transform().position());
            return;
        }
    }
}

namespace {

// Routes follow the ring road clockwise from the start marker: z is the distance along
// it (squeezed so that a route never laps onto itself), x the offset to the right of
// the centre line. A straight route runs along the start marker's heading instead.
struct RoutePlacer {
    float startAngle = 0;  // radians; 0 is the ring's point at +Z
    float squeeze = 1;
    bool straight = false;
    props::Pose start;

    props::Pose at(const ContentItem& item) const {
        if (straight) {
            nw::Vec3 base{start.position.x, 0, start.position.z};
            return {base + nw::Quat::euler(0, start.yaw, 0) * item.at, start.yaw + item.yaw};
        }
        float a = startAngle + item.at.z * squeeze / kRingRadius;
        float r = kRingRadius - item.at.x;
        return {{r * std::sin(a), item.at.y, r * std::cos(a)}, a * nw::kRad2Deg + 90 + item.yaw};
    }
};

RoutePlacer placerFor(props::Pose start, const LevelContent& content) {
    RoutePlacer p;
    p.straight = content.straight;
    p.start = start;
    if (p.straight) return p;
    p.startAngle = std::atan2(start.position.x, start.position.z);
    float longest = 0;
    for (const ContentItem& item : content.items)
        longest = std::max(
            longest, item.at.z + (item.type == "tunnel" || item.type == "rival" ? item.length : 0));
    const float lap = 2 * nw::kPi * kRingRadius * 0.92f;
    if (longest > lap) p.squeeze = lap / longest;
    return p;
}

GameObject* build(nw::Scene& s, GameObject& root, props::Kit& kit, const ContentItem& item,
                  const RoutePlacer& route, GameObject*& lastRival) {
    props::Pose p = route.at(item);
    namespace P = props;
    const std::string& t = item.type;
    if (t == "animal") return &P::animal(s, root, kit, p);
    if (t == "cargo") return &P::cargo(s, root, kit, p);
    if (t == "rival") {
        // It drives down the route for `length` metres.
        std::vector<nw::Vec3> points;
        for (float z = item.at.z + 15; z <= item.at.z + item.length; z += 15) {
            ContentItem ahead = item;
            ahead.at.z = z;
            points.push_back(route.at(ahead).position);
        }
        lastRival = &P::rival(s, root, kit, p, points, 5);
        return lastRival;
    }
    if (t == "finale") {
        if (!lastRival) return nullptr;
        return &P::finale(s, root, kit, p, *lastRival);
    }
    if (t == "checkpoint") return &P::checkpointGate(s, root, kit, p);
    if (t == "ring") return &P::ring(s, root, kit, p, "Ring");
    if (t == "ring1") return &P::ring(s, root, kit, p, "Ring1");
    if (t == "bigRing") return &P::bigRing(s, root, kit, p);
    if (t == "coinBonus") return &P::coinBonus(s, root, kit, p);
    if (t == "wall") return &P::breakableWall(s, root, kit, p);
    if (t == "hurdle") return &P::hurdle(s, root, kit, p);
    if (t == "savePoint") return &P::savePoint(s, root, kit, p);
    if (t == "finishLine") return &P::finishLine(s, root, kit, p);
    if (t == "endPoint") return &P::endPoint(s, root, kit, p);
    if (t == "ball") return &P::ball(s, root, kit, p);
    if (t == "helicopter") return &P::helicopter(s, root, kit, p);
    if (t == "stuntRamp") return &P::stuntRamp(s, root, kit, p);
    if (t == "tunnel") {
        // Short straight pieces follow the curve; the mouths are "Enter" and "Exit" zones.
        GameObject& mouth = P::zone(s, root, p, "Enter");
        constexpr float kPiece = 6;
        for (float z = 0; z < item.length; z += kPiece) {
            ContentItem piece = item;
            piece.at.z += z;
            P::tunnelPiece(s, root, kit, route.at(piece), kPiece + 0.4f);
        }
        ContentItem end = item;
        end.at.z += item.length;
        P::zone(s, root, route.at(end), "Exit");
        return &mouth;
    }
    if (t == "slowZone") return &P::slowZone(s, root, kit, p);
    if (t == "mine") return &P::mine(s, root, kit, p);
    if (t == "barrels") return &P::barrels(s, root, kit, p);
    return nullptr;
}

}  // namespace

void buildLevelContent(nw::Scene& s, GameObject& root, props::Kit& kit, const LevelContent& content,
                       props::Pose start) {
    auto& info = root.addComponent<RouteInfo>();
    info.totalcheckpoint = content.totalcheckpoint;
    const RoutePlacer route = placerFor(start, content);
    std::vector<GameObject*> checkpoints;
    GameObject* lastRival = nullptr;
    for (const ContentItem& item : content.items) {
        GameObject* o = build(s, root, kit, item, route, lastRival);
        if (!o) {
            nw::Log::error("levels.json: prop '" + item.type + "' in " + root.name() +
                           " is unknown or misses what it needs; skipped");
            continue;
        }
        if (item.type == "checkpoint") {
            checkpoints.push_back(o);
            info.route.emplace_back(*o);
        }
    }
    for (size_t i = 0; i < checkpoints.size(); ++i) {
        if (i + 1 < checkpoints.size())
            checkpoints[i]->getComponent<game::checkpoint>()->Checkpoints.push_back(
                *checkpoints[i + 1]);
        if (i > 0) checkpoints[i]->setActive(false);
    }
}

}  // namespace scenes
