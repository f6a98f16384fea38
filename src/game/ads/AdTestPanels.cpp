// Test panel switches. The scenes they name by name are the test builds' own; this game
// registers none under those names, so such a load is logged and nothing changes.
#include "game/ads/AdTestPanels.h"

#include "game/progress/SceneHelpers.h"
#include "platform/core/Engine.h"

namespace game {

// The two panels are a pair: each button turns one on and the other off, so pressing the same
// button twice changes nothing.
void AdsTest_Quellix::BtnMainMenu() {
    setActive(MainMenuPannel, true);
    setActive(selectionPannel, false);
}
void AdsTest_Quellix::BtnSelection() {
    setActive(MainMenuPannel, false);
    setActive(selectionPannel, true);
}
void AdsTest_Quellix::BtnGamePlay() {
    nw::Engine::current().loadScene("GamePlay");
}

// Swaps the running view for the pause panel only. The other result panels are left as they are,
// which is why btnBack has to clear all three. The time scale is not touched, so this pause is
// only a change of panels.
void GamePlayTest_Quellix::btnPause() {
    setActive(pasuePannel, true);
    setActive(gameOn, false);
}
void GamePlayTest_Quellix::btnGameOver() {
    setActive(gameOverPannel, true);
    setActive(gameOn, false);
}
void GamePlayTest_Quellix::btnGameSuccess() {
    setActive(gameSuccessPannel, true);
    setActive(gameOn, false);
}
// Undoes any of the three buttons above without knowing which was pressed; hiding a panel that is
// already hidden does no harm.
void GamePlayTest_Quellix::btnBack() {
    setActive(gameOverPannel, false);
    setActive(gameSuccessPannel, false);
    setActive(pasuePannel, false);
    setActive(gameOn, true);
}
// Leaves gameOn off, unlike btnBack, because a scene load follows.
void GamePlayTest_Quellix::btnBackMainMenu() {
    setActive(gameOverPannel, false);
    setActive(gameSuccessPannel, false);
    setActive(pasuePannel, false);
    // By index, not by name, so it depends on the order in which the scenes are registered.
    nw::Engine::current().loadScene(1);
}

void UIController::Play() {
    nw::Engine::current().loadScene("SampleScene");
}

const nw::WiringTable& AdsTest_Quellix::wiring() {
    using A = AdsTest_Quellix;
    // Built on the first call and kept, so the reference to the table stays valid for callers. A
    // button can reach only the operations listed here; a new one needs its own line.
    static const auto w = nw::Wiring<A>()
                              .ref(NW_NAMED(A, MainMenuPannel))
                              .ref(NW_NAMED(A, selectionPannel))
                              .op(NW_NAMED(A, BtnMainMenu))
                              .op(NW_NAMED(A, BtnSelection))
                              .op(NW_NAMED(A, BtnGamePlay));
    return w.table();
}

const nw::WiringTable& GamePlayTest_Quellix::wiring() {
    using G = GamePlayTest_Quellix;
    static const auto w = nw::Wiring<G>()
                              .ref(NW_NAMED(G, pasuePannel))
                              .ref(NW_NAMED(G, gameOverPannel))
                              .ref(NW_NAMED(G, gameSuccessPannel))
                              .ref(NW_NAMED(G, gameOn))
                              .op(NW_NAMED(G, btnPause))
                              .op(NW_NAMED(G, btnGameOver))
                              .op(NW_NAMED(G, btnGameSuccess))
                              .op(NW_NAMED(G, btnBack))
                              .op(NW_NAMED(G, btnBackMainMenu));
    return w.table();
}

const nw::WiringTable& UIController::wiring() {
    // Play is the only entry, as this class has no panels to wire.
    static const auto w = nw::Wiring<UIController>().op(NW_NAMED(UIController, Play));
    return w.table();
}

}  // namespace game
