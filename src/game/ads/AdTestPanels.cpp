// Test panel switches. The scenes they name by name are the test builds' own; this game
// registers none under those names, so such a load is logged and nothing changes.
#include "game/ads/AdTestPanels.h"

#include "game/progress/SceneHelpers.h"
#include "platform/core/Engine.h"

namespace game {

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
void GamePlayTest_Quellix::btnBack() {
    setActive(gameOverPannel, false);
    setActive(gameSuccessPannel, false);
    setActive(pasuePannel, false);
    setActive(gameOn, true);
}
void GamePlayTest_Quellix::btnBackMainMenu() {
    setActive(gameOverPannel, false);
    setActive(gameSuccessPannel, false);
    setActive(pasuePannel, false);
    nw::Engine::current().loadScene(1);
}

void UIController::Play() {
    nw::Engine::current().loadScene("SampleScene");
}

const nw::WiringTable& AdsTest_Quellix::wiring() {
    using A = AdsTest_Quellix;
    static const auto w = nw::Wiring<A>()
                              .ref("MainMenuPannel", &A::MainMenuPannel)
                              .ref("selectionPannel", &A::selectionPannel)
                              .op("BtnMainMenu", &A::BtnMainMenu)
                              .op("BtnSelection", &A::BtnSelection)
                              .op("BtnGamePlay", &A::BtnGamePlay);
    return w.table();
}

const nw::WiringTable& GamePlayTest_Quellix::wiring() {
    using G = GamePlayTest_Quellix;
    static const auto w = nw::Wiring<G>()
                              .ref("pasuePannel", &G::pasuePannel)
                              .ref("gameOverPannel", &G::gameOverPannel)
                              .ref("gameSuccessPannel", &G::gameSuccessPannel)
                              .ref("gameOn", &G::gameOn)
                              .op("btnPause", &G::btnPause)
                              .op("btnGameOver", &G::btnGameOver)
                              .op("btnGameSuccess", &G::btnGameSuccess)
                              .op("btnBack", &G::btnBack)
                              .op("btnBackMainMenu", &G::btnBackMainMenu);
    return w.table();
}

const nw::WiringTable& UIController::wiring() {
    static const auto w = nw::Wiring<UIController>().op("Play", &UIController::Play);
    return w.table();
}

}  // namespace game
