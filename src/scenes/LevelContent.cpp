// Level props from data. Only a route's first checkpoint is visible at the start; each
// one reveals the next when passed.
#include "scenes/LevelContent.h"

#include <vector>

#include "game/mission/RouteInfo.h"
#include "game/objects/checkpoint.h"
#include "platform/core/Log.h"
#include "scenes/PropRegistry.h"
#include "scenes/RoutePlacer.h"

namespace scenes {

using nw::GameObject;

void buildLevelContent(nw::Scene& s, GameObject& root, props::Kit& kit, const LevelContent& content,
                       const RouteStart& start, const RaceTrack* track) {
    auto& info = root.addComponent<game::RouteInfo>();
    info.totalcheckpoint = content.totalcheckpoint;
    const RoutePlacer route = placerFor(start, content);
    info.path = routePath(route, content);
    info.loop = !route.straight && route.start.road->closed();
    PropBuild b{s, root, kit, route};
    b.track = track;
    std::vector<GameObject*> checkpoints;
    for (const ContentItem& item : content.items) {
        // The level reader has dropped unknown types already; what is left to fail is a
        // prefab file that cannot be built (logged with its own problem) or a code-built
        // prop missing what it needs.
        GameObject* o = buildProp(b, item);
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
