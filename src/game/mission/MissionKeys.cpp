// Keyboard shortcuts for the mission's pause and reset buttons. It lives on its own
// object, so it still hears Esc while the paused vehicle is switched off.
#include "game/mission/MissionKeys.h"

#include "game/mission/GameManager.h"
#include "game/mission/RouteReset.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace game {

void MissionKeys::update() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || gm->missionEnded()) return;
    if (nw::Input::getActionDown(nw::Action::Pause)) {
        if (gm->pausePanel && gm->pausePanel->activeSelf())
            gm->Resume();
        else if (gm->gameplayPanel && gm->gameplayPanel->activeSelf())
            gm->Pause();
    }
    if (nw::Input::getActionDown(nw::Action::Reset) && gm->gameplayPanel &&
        gm->gameplayPanel->activeSelf()) {
        // Through the screen's R button when there is one, so the key shows its hint too.
        if (!button) button = nw::findObjectOfType<RouteReset>();
        if (button)
            button->BackOnRoute();
        else
            backOnRoute(*gm);
    }
}

}  // namespace game
