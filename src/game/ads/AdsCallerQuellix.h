// An interstitial place: enabling the object it sits on checks the ad switch and the
// network, then serves the place: fixed recipes for the main menu, selection and pause,
// the remote priority slots network by network at the end of a mission.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Wiring.h"

namespace game {

class AdsCallerQuellix final : public nw::Behaviour {
public:
    enum class AdLocation : int { MainMenu = 0, Selection = 1, Pause = 2, GameEnd = 3 };
    static const nw::WiringTable& wiring();

    AdLocation adLocation = AdLocation::MainMenu;
    int count = 0;
    bool isMainMenuEnd = false;
    bool isGameLoopEnd = false;
    bool isStatic = false;

    void onEnable() override;
    // The probe's answer.
    void onConnectivity(bool good);
    void placeRequest();

    void AdSequence();
    void AdCallMnager(int code);
    void ChartBoostInterstitalGameLoopEnd();
    void ChartBoostInterstitalStatic();
    void ChartBoostInterstitalMainMenuEnd();
    void ChartBoostInterstitalMainMenuStart();
    void AdmobInterstitail();
    void VideoNetInterstitail();
    void ApplovinInterstial();
    void ShowMainMenuAd();
    void ShowSelectionAd();
    void ShowPauseAd();
    void ShowGameEndAd();

private:
    void flags(bool mainMenuEnd, bool gameLoopEnd, bool statik);
    // No ad at this step: the next slot while there is one.
    void nextSlot();
    // One slot's step: the network's ad when it is ready (the count starts again), else the
    // next slot; a failure a network call raises ends the sequence with a line.
    void showOrNext(bool (*ready)(), void (*show)(), const char* step);
    void chartboostAt(const char* location);
    void staticRecipe(const char* location);
};

// Scene data names a place by its number or its name.
bool wireConvert(const nw::WireValue& v, AdsCallerQuellix::AdLocation& out, std::string& why);

}  // namespace game
