// Play and Exit of the main menu.
#include "game/menus/MenuPlay.h"

#include "game/progress/SoundManager.h"
#include "platform/core/Engine.h"

namespace game {

// Loads scene 2 in the background behind the loading panel and hands the running operation to the
// bar, while EXIT only raises the engine's quit flag; the panel, bar and button may each be left
// unset, and the load starts all the same.
void MenuPlay::Play() {
    playClick();
    if (playButton) playButton->interactable = false;  // a second press must not load twice
    if (Loading) Loading->setActive(true);
    auto op = nw::Engine::current().loadSceneAsync(2);
    if (bar) bar->operation = op;
}

void MenuPlay::EXIT() {
    playClick();
    nw::Engine::current().quitRequested = true;
}

const nw::WiringTable& MenuPlay::wiring() {
    static const auto w = nw::Wiring<MenuPlay>()
                              .ref("Loading", &MenuPlay::Loading)
                              .ref("bar", &MenuPlay::bar)
                              .ref("playButton", &MenuPlay::playButton)
                              .op("Play", &MenuPlay::Play)
                              .op("EXIT", &MenuPlay::EXIT);
    return w.table();
}

}  // namespace game
