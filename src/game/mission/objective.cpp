// The briefing: shows the mode's goal text, then after its time hands over the controls
// and, in career missions, releases the level's chaser (its navigation agent and its
// pursuit) and switches on the level's mission camera.
#include "game/mission/objective.h"

#include "game/mission/GameManager.h"
#include "game/progress/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/store/PrefStore.h"

namespace game {

void objective::start() {
    auto& prefs = nw::prefs();
    int mode = prefs.getInt(keys::Mode);
    size_t goal = mode == 1 ? 0 : (prefs.getInt(keys::CoinsMode) == 1 && mode == 2 ? 2 : 1);
    if (goal < text.size() && text[goal]) text[goal]->setActive(true);
    invoke(&objective::wait, time);
}

void objective::wait() {
    if (controls) controls->setActive(true);
    gameObject().setActive(false);
    if (nw::prefs().getInt(keys::Mode) != 0 || !GameManager::instance) return;
    int level = GameManager::instance->currentLevel;
    if (level < 0) return;
    size_t i = static_cast<size_t>(level);
    if (i < Animals.size() && Animals[i]) {
        if (auto* agent = Animals[i]->getComponent<nw::NavMeshAgent>()) agent->setEnabled(true);
        if (i < chase.size() && chase[i]) chase[i]->setEnabled(true);
    }
    if (i < camers.size() && camers[i]) camers[i]->setActive(true);
}

const nw::WiringTable& objective::wiring() {
    static const auto w = nw::Wiring<objective>()
                              .value(NW_NAMED(objective, time))
                              .ref(NW_NAMED(objective, controls))
                              .list(NW_NAMED(objective, text))
                              .list(NW_NAMED(objective, camers))
                              .list(NW_NAMED(objective, Animals));
    return w.table();
}

}  // namespace game
