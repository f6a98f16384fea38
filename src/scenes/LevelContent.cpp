// Level props from data. Only a route's first checkpoint is visible at the start; each
// one reveals the next when passed.
#include "scenes/LevelContent.h"

#include "game/mission/GameManager.h"
#include "game/objects/checkpoint.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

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

props::Pose routePose(props::Pose start, const ContentItem& item) {
    nw::Quat r = nw::Quat::euler(0, start.yaw, 0);
    nw::Vec3 base{start.position.x, 0, start.position.z};
    return {base + r * item.at, start.yaw + item.yaw};
}

GameObject* build(nw::Scene& s, GameObject& root, props::Kit& kit, const ContentItem& item, props::Pose p,
                  props::Pose start, GameObject*& lastRival) {
    namespace P = props;
    const std::string& t = item.type;
    if (t == "animal") return &P::animal(s, root, kit, p);
    if (t == "cargo") return &P::cargo(s, root, kit, p);
    if (t == "rival") {
        // It drives straight down the route for `length` metres.
        std::vector<nw::Vec3> points;
        for (float z = item.at.z + 30; z <= item.at.z + item.length; z += 30) {
            ContentItem ahead = item;
            ahead.at.z = z;
            points.push_back(routePose(start, ahead).position);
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
    if (t == "tunnel") return &P::tunnel(s, root, kit, p, item.length);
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
    std::vector<GameObject*> route;
    GameObject* lastRival = nullptr;
    for (const ContentItem& item : content.items) {
        GameObject* o = build(s, root, kit, item, routePose(start, item), start, lastRival);
        if (!o) {
            nw::Log::error("levels.json: prop '" + item.type + "' in " + root.name() +
                           " is unknown or misses what it needs; skipped");
            continue;
        }
        if (item.type == "checkpoint") {
            route.push_back(o);
            info.route.emplace_back(*o);
        }
    }
    for (size_t i = 0; i < route.size(); ++i) {
        if (i + 1 < route.size())
            route[i]->getComponent<game::checkpoint>()->Checkpoints.push_back(*route[i + 1]);
        if (i > 0) route[i]->setActive(false);
    }
}

}  // namespace scenes
