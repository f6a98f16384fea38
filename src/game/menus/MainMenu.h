// The main menu scene's behaviour: moves the player between its panels, resets the reward
// requests of the last visit, keeps the coin labels current, grants the daily prizes the
// calendar reports while the menu is enabled, asks once for the privacy notice, and offers
// the store links and the exit.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/packages/DailyRewardCalendar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

class MainMenu final : public nw::Behaviour {
public:
    nw::Ref<nw::GameObject> Dino;
    nw::Ref<nw::GameObject> Car;
    nw::Ref<nw::GameObject> privacypolicy;
    nw::Ref<nw::GameObject> dailyrewardp;
    nw::Ref<nw::GameObject> mainPanel;
    nw::Ref<nw::GameObject> vehicleSelectionPanel;
    nw::Ref<nw::GameObject> Levelselection;
    nw::Ref<nw::GameObject> Loading;
    nw::Ref<nw::GameObject> adspanel;
    nw::Ref<nw::GameObject> modePanel;
    nw::Ref<nw::GameObject> storePanel;
    nw::Ref<nw::GameObject> settingsPanel;
    nw::Ref<nw::Text> coinsText;
    nw::Ref<nw::Text> coinsText1;
    nw::Ref<nw::Text> coinstext1;
    nw::Ref<nw::Text> coinstext2;

private:
    int coins = 0;
    long coinsRevision = -1;  // the store's revision the coin labels show

public:
    // The coin-hunt button; its first child is its lock icon.
    nw::Ref<nw::Button> coinsMode;
    // The garage row and its cars: `Car` becomes the player's current car among them
    // (optional; with none, `Car` is the display car as wired).
    nw::Ref<nw::GameObject> objpar;
    std::vector<nw::Ref<nw::GameObject>> vehicles;
    // The "Quit?" question that Esc and EXIT ask first (optional: without it EXIT quits).
    nw::Ref<nw::GameObject> quitPanel;

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    // Button operations.
    void Play();
    void OpenBikesPanel();
    void BackFromMenu();
    void BackFromMode();
    void SelectMode(int i);
    void OpenStore();
    void OpenSettings();
    void CloseSettings();
    void RateUs();
    void MoreGame();
    void privacypolicybtn();
    void privacypolicyaccept();
    void dailyreward();
    void AskToQuit();
    void StayInGame();
    void EXIT();

    // Grants the prize of a claimed calendar day (1 to 7; other days grant nothing).
    void OnClaimPrizeDailyRewards(int day);

    int shownCoins() const { return coins; }
    bool subscribedToDailyRewards() const { return subscribed_; }

    static const nw::WiringTable& wiring();

private:
    void unlockCoinsMode(bool unlocked);
    void showMenuCar();
    void setCoins(int balance);
    nw::DailyRewardCalendar::Token claimToken_ = 0;
    bool subscribed_ = false;
};

}  // namespace game
