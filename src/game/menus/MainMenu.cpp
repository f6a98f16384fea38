// Main menu: panel moves, the per-visit resets, the coin labels and the daily prizes.
#include "game/menus/MainMenu.h"

#include <string>

#include "game/menus/MenuCar.h"
#include "game/menus/MenuLinks.h"
#include "game/progress/Keys.h"
#include "game/progress/SceneHelpers.h"
#include "game/progress/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "platform/system/Links.h"

namespace game {

namespace {
// Every vehicle flag the sixth daily prize sets, owned or not.
constexpr int kPrizeVehicles = 24;
// Used as a highest open index, so 19 opens levels 0 to 19 in the level list, twenty in all.
constexpr int kAllCareerLevels = 19;
}  // namespace

void MainMenu::showMenuCar() {
    if (!vehicles.empty()) {
        // Car is replaced just when a car was actually placed; a null result leaves the previous
        // one.
        if (auto c = putCarOnMenuSpot(objpar, vehicles,
                                      menuCarNumber(static_cast<int>(vehicles.size()))))
            Car = c;
        return;
    }
    // Without a vehicle list, the car wired in the scene is moved to a fixed spot instead.
    if (Car)
        Car->transform().setPositionAndRotation({3.33f, 1.2f, 1.6f},
                                                nw::Quat::euler(0, -10.22f, 0));
}

void MainMenu::onEnable() {
    setActive(Dino, true);
    showMenuCar();
    auto& prefs = nw::prefs();
    prefs.setInt(keys::gameplay, 0);
    // Guards against subscribing twice, which would pay a daily prize twice for one claim.
    if (!subscribed_) {
        // The callback holds a reference it can test, so a claim arriving when the menu no longer
        // exists does nothing.
        nw::Ref<MainMenu> self = *this;
        claimToken_ = nw::DailyRewardCalendar::subscribe([self](int day) {
            if (self) self->OnClaimPrizeDailyRewards(day);
        });
        subscribed_ = true;
    }
    // The privacy panel comes back on each enabling until privacypolicyaccept stores 1.
    setActive(privacypolicy, prefs.getInt(keys::PRIVACYPOLICEY) != 1);
}

// Pairs with onEnable: the token is given back and the flag cleared, so enabling the menu again
// subscribes anew.
void MainMenu::onDisable() {
    if (!subscribed_) return;
    nw::DailyRewardCalendar::unsubscribe(claimToken_);
    subscribed_ = false;
}

void MainMenu::start() {
    // Time scale and volume are global, so values left by another scene would otherwise carry over
    // into the menu.
    nw::Time::setTimeScale(1);
    nw::AudioListener::setVolume(1);
    auto& prefs = nw::prefs();
    unlockCoinsMode(prefs.getInt(keys::CoinsMode) == 1);
    coins = prefs.getInt(keys::Coins);
    if (coinsText) coinsText->text = std::to_string(coins);
    // The default is written just when the key is absent, so a player's saved 0 survives. It must
    // come before the volume is read from the same key below.
    if (!prefs.hasKey(keys::Sound)) prefs.setInt(keys::Sound, 1);
    // Music is on until the player switches it off, as sound is.
    if (!prefs.hasKey(keys::MUSIC)) prefs.setInt(keys::MUSIC, 1);
    nw::AudioListener::setVolume(static_cast<float>(prefs.getInt(keys::Sound)));
    // These stored values start over on each visit to the menu.
    prefs.setInt(keys::Sceneno, 1);
    prefs.setInt(keys::watchad, 0);
    prefs.setInt(keys::watchadvehicle, 0);
    prefs.setInt(keys::doublereward, 0);
    prefs.setInt(keys::WatchADtoContiou, 0);
}

void MainMenu::update() {
    // The labels follow every change of the balance within a frame; an unchanged store
    // needs no read.
    long revision = nw::prefs().revision();
    // The revision belongs to the whole store, so a change to another key also causes one harmless
    // refresh of the labels.
    if (revision == coinsRevision) return;
    coinsRevision = revision;
    coins = nw::prefs().getInt(keys::Coins);
    const std::string shown = std::to_string(coins);
    // The loop goes over the addresses of the four label references; those not wired in the scene
    // are skipped.
    for (const auto* label : {&coinsText, &coinsText1, &coinstext1, &coinstext2})
        if (*label) (*label)->text = shown;
}

void MainMenu::Play() {
    setActive(vehicleSelectionPanel, true);
    setActive(Dino, false);
    setActive(mainPanel, false);
    playClick();
}

void MainMenu::OpenBikesPanel() {
    setActive(modePanel, false);
    setActive(vehicleSelectionPanel, true);
    playClick();
}

void MainMenu::BackFromMenu() {
    OpenBikesPanel();
}

// Undoes what Play hid, the main panel and Dino, and places the car again because the selection
// may have changed in between.
void MainMenu::BackFromMode() {
    setActive(mainPanel, true);
    setActive(modePanel, false);
    setActive(Dino, true);
    showMenuCar();  // the car just chosen in the garage
    playClick();
}

void MainMenu::SelectMode(int i) {
    auto& prefs = nw::prefs();
    prefs.setInt(keys::Mode, i);
    const int mode = prefs.getInt(keys::Mode);
    // Modes 1 and 2 have no level list and load the mission scene directly; any other value opens
    // the level selection.
    if (mode == 1 || mode == 2) {
        // Entering mode 2 also stores its unlock flag, so start finds the mode button unlocked on
        // later visits.
        if (mode == 2) prefs.setInt(keys::CoinsMode, 1);
        setActive(adspanel, true);
        setActive(Loading, true);
        setActive(modePanel, false);
        nw::Engine::current().loadSceneAsync(keys::MissionScene);
    } else {
        setActive(Levelselection, true);
        setActive(modePanel, false);
    }
    if (mode == 2)
        nw::Log::info("CoinsMode " + std::to_string(prefs.getInt(keys::CoinsMode)));
    else
        nw::Log::info("Mode " + std::to_string(mode));
    playClick();
}

void MainMenu::OpenStore() {
    setActive(storePanel, true);
    playClick();
}

void MainMenu::OpenSettings() {
    setActive(settingsPanel, true);
    playClick();
}

void MainMenu::CloseSettings() {
    setActive(settingsPanel, false);
    playClick();
}

void MainMenu::RateUs() {
    nw::openUrl(std::string(links::StoreDetails) + nw::applicationIdentifier());
    playClick();
}

void MainMenu::MoreGame() {
    nw::openUrl(links::MoreGames);
    playClick();
}

void MainMenu::privacypolicybtn() {
    nw::openUrl(links::PrivacyPolicy);
    playClick();
}

void MainMenu::privacypolicyaccept() {
    playClick();
    nw::prefs().setInt(keys::PRIVACYPOLICEY, 1);
    setActive(privacypolicy, false);
}

void MainMenu::dailyreward() {
    setActive(dailyrewardp, true);
}

void MainMenu::AskToQuit() {
    playClick();
    // With no question panel wired, the request quits at once instead of being ignored.
    if (!quitPanel) {
        EXIT();
        return;
    }
    setActive(quitPanel, true);
}

void MainMenu::StayInGame() {
    setActive(quitPanel, false);
    playClick();
}

void MainMenu::EXIT() {
    playClick();
    // Just raises a flag for the engine; this call returns normally and the rest of the frame can
    // still run.
    nw::Engine::current().quitRequested = true;
}

// Pays the prize for a day from 1 to 7: coins on days 1, 3, 5 and 7, unlocks on days 2, 4, 6 and
// also 7. Any other day passes through without sound or prize.
void MainMenu::OnClaimPrizeDailyRewards(int day) {
    auto& prefs = nw::prefs();
    if (day >= 1 && day <= 7) playClaim();
    switch (day) {
        case 1:
            // addCoins returns the new balance, and setCoins shows it at once: a balance of 1200
            // becomes 6200 on the label.
            setCoins(addCoins(5000));
            break;
        case 2:
            prefs.setInt(keys::vehicle(3), 1);
            break;
        case 3:
            setCoins(addCoins(10000));
            break;
        case 4:
            // The flag keeps the unlock for later visits, while the call below updates the button
            // now, since start has already read the flag.
            prefs.setInt(keys::CoinsMode, 1);
            unlockCoinsMode(true);
            break;
        case 5:
            setCoins(addCoins(40000));
            break;
        case 6:
            // Sets the flags of vehicles 0 to 23; those already owned simply get the same value
            // again.
            for (int n = 0; n < kPrizeVehicles; ++n) prefs.setInt(keys::vehicle(n), 1);
            break;
        case 7:
            setCoins(addCoins(100000));
            // Only mode 0 is opened, and the level list picks the value up the next time it is
            // enabled.
            prefs.setInt(keys::modeLevelsUnlocked(0), kAllCareerLevels);
            break;
        default:
            break;
    }
}

// Makes the button usable and shows its first child, the lock overlay, just while locked. A button
// without children changes only its interactable state.
void MainMenu::unlockCoinsMode(bool unlocked) {
    if (!coinsMode) return;
    coinsMode->interactable = unlocked;
    nw::Transform& t = coinsMode->transform();
    if (t.childCount() > 0) t.child(0).gameObject().setActive(!unlocked);
}

// Changes the field and the main label, not the store, so the balance must already be saved by the
// caller. The other labels follow in update.
void MainMenu::setCoins(int balance) {
    coins = balance;
    if (coinsText) coinsText->text = std::to_string(coins);
}

const nw::WiringTable& MainMenu::wiring() {
    static const auto w = nw::Wiring<MainMenu>()
                              .ref(NW_NAMED(MainMenu, Dino))
                              .ref(NW_NAMED(MainMenu, Car))
                              .ref(NW_NAMED(MainMenu, privacypolicy))
                              .ref(NW_NAMED(MainMenu, dailyrewardp))
                              .ref(NW_NAMED(MainMenu, mainPanel))
                              .ref(NW_NAMED(MainMenu, vehicleSelectionPanel))
                              .ref(NW_NAMED(MainMenu, Levelselection))
                              .ref(NW_NAMED(MainMenu, Loading))
                              .ref(NW_NAMED(MainMenu, adspanel))
                              .ref(NW_NAMED(MainMenu, modePanel))
                              .ref(NW_NAMED(MainMenu, storePanel))
                              .ref(NW_NAMED(MainMenu, settingsPanel))
                              .ref(NW_NAMED(MainMenu, coinsText))
                              .ref(NW_NAMED(MainMenu, coinsText1))
                              .ref(NW_NAMED(MainMenu, coinstext1))
                              .ref(NW_NAMED(MainMenu, coinstext2))
                              .ref(NW_NAMED(MainMenu, coinsMode))
                              .ref(NW_NAMED(MainMenu, objpar))
                              .list(NW_NAMED(MainMenu, vehicles))
                              .ref(NW_NAMED(MainMenu, quitPanel))
                              .op(NW_NAMED(MainMenu, Play))
                              .op(NW_NAMED(MainMenu, OpenBikesPanel))
                              .op(NW_NAMED(MainMenu, BackFromMenu))
                              .op(NW_NAMED(MainMenu, BackFromMode))
                              .op(NW_NAMED(MainMenu, SelectMode))
                              .op(NW_NAMED(MainMenu, OpenStore))
                              .op(NW_NAMED(MainMenu, OpenSettings))
                              .op(NW_NAMED(MainMenu, CloseSettings))
                              .op(NW_NAMED(MainMenu, RateUs))
                              .op(NW_NAMED(MainMenu, MoreGame))
                              .op(NW_NAMED(MainMenu, privacypolicybtn))
                              .op(NW_NAMED(MainMenu, privacypolicyaccept))
                              .op(NW_NAMED(MainMenu, dailyreward))
                              .op(NW_NAMED(MainMenu, AskToQuit))
                              .op(NW_NAMED(MainMenu, StayInGame))
                              .op(NW_NAMED(MainMenu, EXIT));
    return w.table();
}

}  // namespace game
