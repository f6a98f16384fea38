// The ad test panels: switchers between test versions of the menu and mission screens,
// and a play button. Plain button operations over wired panels.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace game {

class AdsTest_Quellix final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::GameObject> MainMenuPannel;
    nw::Ref<nw::GameObject> selectionPannel;
    void BtnMainMenu();
    void BtnSelection();
    void BtnGamePlay();
};

class GamePlayTest_Quellix final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::GameObject> pasuePannel;
    nw::Ref<nw::GameObject> gameOverPannel;
    nw::Ref<nw::GameObject> gameSuccessPannel;
    nw::Ref<nw::GameObject> gameOn;
    void btnPause();
    void btnGameOver();
    void btnGameSuccess();
    void btnBack();
    void btnBackMainMenu();
};

class UIController final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    void Play();
};

}  // namespace game
