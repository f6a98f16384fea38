// The garage of the main menu: browsing the vehicles along the garage row, their stat bars
// and prices, buying with coins, unlocking by a rewarded video, the 500-coin video, and the
// watch-video offer that opens on every fifth creation once career progress exists.
//
// The garage opens on the player's current car (the one the main menu shows), so SELECT
// keeps it; the arrows and the numbered strip both move the row to the car they choose, and
// the strip's highlight, the picture, the arrows and the "BUY: <price>" label follow.
//
// Coins added elsewhere while the garage is open (the coin store opens over it) are never
// lost: BuyVehicle reads "Coins" afresh into the working copy before it compares the price.
// Per-vehicle lists are read only within their length: an index the scene does not cover
// leaves that part (picture, bar, label) unchanged.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/math/Math.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class VehicleSelection final : public nw::Behaviour {
public:
    nw::Ref<nw::GameObject> Dino;
    nw::Ref<nw::GameObject> selectButton;
    nw::Ref<nw::GameObject> buyButton;
    nw::Ref<nw::GameObject> watchvideoadunlock;
    nw::Ref<nw::GameObject> Selectionpanel;
    nw::Ref<nw::GameObject> watchvideopanelpanel;
    nw::Ref<nw::GameObject> mainPanel;
    nw::Ref<nw::GameObject> modeSelectionPanel;
    nw::Ref<nw::GameObject> notEnoughCashPanel;
    nw::Ref<nw::GameObject> storePanel;
    std::vector<nw::Ref<nw::GameObject>> vehicles;
    nw::Ref<nw::Image> vehicleImage;
    std::vector<std::string> vehicleSprites;
    nw::Ref<nw::Image> raceFillBar;
    nw::Ref<nw::Image> brakeFillBar;
    nw::Ref<nw::Image> handlingFillBar;
    nw::Ref<nw::Text> priceText;
    nw::Ref<nw::Text> coinsText;
    nw::Ref<nw::GameObject> next;
    nw::Ref<nw::GameObject> perivous;
    nw::Ref<nw::Animator> vehicleAnimator;
    std::vector<nw::Ref<nw::GameObject>> vehiclesChidImages;

private:
    int currentVehicle = 0;
    int coins = 0;
    std::vector<bool> vehiclesUnlocked;

public:
    std::vector<int> prices;
    std::vector<float> race;
    std::vector<float> brake;
    std::vector<float> handling;
    nw::Ref<nw::GameObject> objpar;
    std::vector<nw::Ref<nw::GameObject>> extra;
    nw::Ref<nw::GameObject> hand;

private:
    nw::Vec3 pos{0, 0, 0};
    bool offerShown_ = false;  // the offer chose the car this creation opens on

public:
    // Short notice shown for 2 s when a video was asked for and none is ready (optional).
    nw::Ref<nw::Text> videoMessage;
    // The question the buy button asks first ("Buy car 7 for 61000 coins?"), and its text.
    nw::Ref<nw::GameObject> buyConfirmPanel;
    nw::Ref<nw::Text> buyConfirmText;

    // Asks for a rewarded video and runs `onReward` once a VideoNet video was watched to its
    // end (an AppLovin reward comes through the reward routing); false when no network is
    // ready. The menu scene gives the ad layer's; with none, no video is ever ready.
    std::function<bool(std::function<void()> onReward)> requestRewardedVideo;

    void awake() override;
    void onEnable() override;
    void update() override;

    // Button operations.
    void Next();
    void Previous();
    void SelectVehicle(int i);
    // The buy button: asks to confirm when the coins cover the price, else says they do not.
    void AskToBuy();
    void CancelBuy();
    void BuyVehicle();
    void Continue();
    void Back();
    void OpenStore();
    void CloseNotEnoughCashPanel();
    void BuyCoinPack1();
    void watchvideoadtounlock();
    void Continue1();
    void backselection1();

    // Video requests and their result handlers (result: 0 failed, 1 skipped, 2 finished).
    void ShowRewardedAd();
    void ShowVehiclesAd();
    void HandleShowResult(int result);
    void HandleShowResult1(int result);

    // Rewards, called by the result handlers and by the reward routing.
    void RewardUser();
    void BuyVehicleWatchVideoad();

    // Read-only views of private state, for tests and the scene dump.
    int shownVehicle() const { return currentVehicle; }
    int workingCoins() const { return coins; }
    nw::Vec3 rowTarget() const { return pos; }
    bool unlocked(int n) const {
        return n >= 0 && static_cast<size_t>(n) < vehiclesUnlocked.size() && vehiclesUnlocked[n];
    }

    static const nw::WiringTable& wiring();

private:
    void showVehicleState();
    void showVehicle(int n);
    void markOwned(int n);
    void askForVideo(void (VehicleSelection::*handler)(int));
    void hideVideoMessage();
};

// The first vehicle of the watch-video offer's list (2, 4, 6, 9, 12) not owned yet, or -1.
int featuredVehicle();

}  // namespace game
