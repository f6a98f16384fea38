// The starting waypoint by level. A level missing from the table is a scene mistake: it
// is logged and the driver keeps the waypoint it was given.
#include "game/racing/waypointno.h"

#include <string>

#include "game/mission/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/packages/CarPhysicsAI.h"

namespace game {

void waypointno::start() {
    auto* driver = getComponent<nw::CarPhysicsAI>();
    GameManager* gm = GameManager::instance.get();
    if (!driver || !gm) {
        nw::Log::error("waypointno on " + gameObject().name() +
                       ": no AI driver or mission controller");
        return;
    }
    int level = gm->currentLevel;
    if (level < 0 || level >= static_cast<int>(leveldata.size())) {
        nw::Log::error("waypointno on " + gameObject().name() + ": no start waypoint for level " +
                       std::to_string(level));
        return;
    }
    driver->currentWaypoint = leveldata[level].pointno;
}

}  // namespace game
