// Keyboard shortcuts for the mission's pause and reset buttons, and the pause on a window's
// return. It lives on its own object, so it still hears Esc while the paused vehicle is
// switched off.
#include "game/objects/MissionKeys.h"

#include "game/mission/GameManager.h"
#include "game/objects/RouteReset.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace game {

// A window minimised before this mission began is no reason to pause it.
void MissionKeys::awake() {
    seenReturns = nw::Engine::current().windowReturns;
}

void MissionKeys::update() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || gm->missionEnded()) return;
    // Back from a minimised window: the mission waits on its pause panel instead of
    // driving on under a player who is not looking yet.
    long returns = nw::Engine::current().windowReturns;
    if (returns != seenReturns) {
        seenReturns = returns;
        if (gm->gameplayPanel && gm->gameplayPanel->activeSelf()) gm->Pause();
        return;
    }
    // The touch layout screen hides the pause panel under a zero scale while it is open: its
    // Escape closes that screen only. Last frame's look counts too, in case the screen closed
    // on this very press before this behaviour ran.
    const bool layoutOpen = gm->pausePanel && gm->pausePanel->activeSelf() &&
                            gm->pausePanel->transform().localScale().x == 0;
    const bool pauseUnderLayout = layoutOpen || pauseUnderLayout_;
    pauseUnderLayout_ = layoutOpen;
    if (nw::Input::getActionDown(nw::Action::Pause) && !pauseUnderLayout) {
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
