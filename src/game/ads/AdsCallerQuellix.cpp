// The places, the recipes and the priority sequence.
#include "game/ads/AdsCallerQuellix.h"

#include <exception>

#include "game/ads/AdMob_Quellix.h"
#include "game/ads/AdsIds_Quellix.h"
#include "game/ads/CheckInternetConnectivity_Quellix.h"
#include "game/progress/Keys.h"
#include "platform/ads/AppLovin.h"
#include "platform/ads/Chartboost.h"
#include "platform/ads/VideoNet.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/Reachability.h"
#include "platform/store/PrefStore.h"

namespace game {

namespace cb = nw::chartboost;
using Ids = AdsIds_Quellix;
using Loc = AdsCallerQuellix::AdLocation;

namespace {
// The step functions end their sequence on any failure a network call raises.
template <class F>
void guarded(F f, const char* what) {
    // Each step of a sequence runs inside the step before it, so the innermost guard catches and
    // logs the failure. The outer steps then return normally and no further slot is tried.
    try {
        f();
    } catch (const std::exception& e) {
        nw::Log::error(std::string(what) + ": " + e.what());
    }
}
template <class F>
void recipe(F f) {
    try {
        f();
    } catch (const std::exception& e) {
        nw::Log::error(std::string("exception in an ad recipe: ") + e.what());
    }
}

// The pause's and the mission end's order: VideoNet, else AppLovin (loading one for next
// time), else AdMob.
void videoNetThenAppLovinThenAdMob() {
    // The order is the priority: a later network is asked only when the earlier ones have nothing
    // ready.
    if (nw::videonet::isReady()) {
        nw::videonet::show();
    } else if (nw::applovin::hasPreloadedInterstitial()) {
        nw::applovin::showInterstitial();
    } else {
        // Too late for this showing, so AdMob fills in now and the AppLovin ad can serve a later
        // one.
        nw::applovin::preloadInterstitial();
        if (AdMob_Quellix::IsInterstitialReady()) AdMob_Quellix::ShowInterstitial();
    }
}
}  // namespace

void AdsCallerQuellix::showOrNext(bool (*ready)(), void (*show)(), const char* step) {
    guarded(
        [&] {
            // The count returns to 0 only after show has returned; if show throws, it keeps the
            // slot that failed.
            if (ready()) {
                show();
                count = 0;
            } else {
                nextSlot();
            }
        },
        step);
}

void AdsCallerQuellix::onEnable() {
    if (!Ids::AdsOn) return;
    if (nw::internetReachability() == nw::NetworkReachability::NotReachable) return;
    auto& probe = CheckInternetConnectivity_Quellix::_instance;
    if (!probe) {
        nw::Log::error("ad place " + gameObject().name() + " has no connectivity probe");
        return;
    }
    // The answer may come after this component is gone, so the callback tests a Ref instead of
    // using this, and carries its own copies of the place and the slot.
    nw::Ref<AdsCallerQuellix> self = *this;
    Loc where = adLocation;
    int slot = count;
    probe->CheckInternetConnection([self, where, slot](bool good, const nw::Ping&) {
        if (self) {
            self->onConnectivity(good);
            return;
        }
        // The place's scene is gone (left, restarted, moved on): its answer is still
        // served, by a stand-in that lives for this call only.
        nw::GameObject& o = nw::Engine::current().persistentScene().create("adPlaceAnswer");
        // An inactive object also fails the activeInHierarchy test in placeRequest, so a late
        // answer for a pause that is gone cannot stop the game's time.
        o.setActive(false);
        auto& standIn = o.addComponent<AdsCallerQuellix>();
        standIn.adLocation = where;
        standIn.count = slot;
        standIn.onConnectivity(good);
        nw::destroy(o);
    });
}

// A bad connection bypasses the place's recipe and its adsCount change and goes straight to the
// AdMob step; if that has no ad, nextSlot moves on through the priority slots.
void AdsCallerQuellix::onConnectivity(bool good) {
    if (good)
        placeRequest();
    else
        AdmobInterstitail();
}

void AdsCallerQuellix::flags(bool mainMenuEnd, bool gameLoopEnd, bool statik) {
    isMainMenuEnd = mainMenuEnd;
    isGameLoopEnd = gameLoopEnd;
    isStatic = statik;
}

void AdsCallerQuellix::placeRequest() {
    switch (adLocation) {
        case AdLocation::MainMenu:
            flags(true, false, false);
            // With adsCount at 0 the main menu shows no ad and only sets it to 1, so the next
            // visit can show one. A selection or a mission end raises the count as well.
            if (Ids::adsCount >= 1)
                ShowMainMenuAd();
            else
                Ids::adsCount = 1;
            break;
        case AdLocation::Selection:
            Ids::adsCount += 1;
            ShowSelectionAd();
            break;
        case AdLocation::Pause:
            flags(false, false, true);
            ShowPauseAd();
            // The answer may come after the player has resumed: stopping the game then
            // would freeze it with no pause panel to resume from.
            if (gameObject().activeInHierarchy()) nw::Time::setTimeScale(0);
            break;
        case AdLocation::GameEnd:
            nw::prefs().setInt(keys::AdsShow, 1);
            // Set before AdSequence, because AdCallMnager reads the flags to choose the Chartboost
            // location.
            flags(false, true, false);
            AdSequence();
            Ids::adsCount += 1;
            break;
    }
}

void AdsCallerQuellix::AdSequence() {
    guarded(
        [&] {
            // Holds pointers, not values: the table is built once, but the priorities may be
            // replaced later by AdsIds_Quellix::awake and must be read afresh.
            static int* const kSlots[] = {&Ids::AdPriority0, &Ids::AdPriority1, &Ids::AdPriority2,
                                          &Ids::AdPriority3};
            // The range test keeps the index inside the table and also ends the sequence once
            // nextSlot has moved past the last slot.
            if (count >= 0 && count <= 3) AdCallMnager(*kSlots[count]);
        },
        "ad sequence");
}

// Runs one slot. The network's step either shows its ad or calls nextSlot, which comes back here
// through AdSequence with the next slot's code.
void AdsCallerQuellix::AdCallMnager(int code) {
    guarded(
        [&] {
            switch (code) {
                case adcode::Chartboost:
                    if (isGameLoopEnd)
                        ChartBoostInterstitalGameLoopEnd();
                    else if (isStatic)
                        ChartBoostInterstitalStatic();
                    break;
                case adcode::AdMob:
                    AdmobInterstitail();
                    break;
                case adcode::VideoNet:
                    VideoNetInterstitail();
                    break;
                case adcode::AppLovin:
                    ApplovinInterstial();
                    break;
                default:
                    break;
            }
        },
        "ad step");
}

// Starting from 0 with nothing ready, count goes 1, 2, 3 and then 4, where AdSequence does
// nothing. The calls nest, but four slots keep them shallow.
void AdsCallerQuellix::nextSlot() {
    if (count <= 3) {
        ++count;
        AdSequence();
    }
}

// With the promotion switched off, Chartboost counts as having no ad and the slot is passed on.
void AdsCallerQuellix::chartboostAt(const char* location) {
    if (Ids::CB_Promotion && cb::hasInterstitial(location)) {
        cb::showInterstitial(location);
        count = 0;
        return;
    }
    nextSlot();
}

void AdsCallerQuellix::ChartBoostInterstitalGameLoopEnd() {
    chartboostAt("GameLoopEnd");
}
void AdsCallerQuellix::ChartBoostInterstitalStatic() {
    chartboostAt("Static");
}
void AdsCallerQuellix::ChartBoostInterstitalMainMenuEnd() {
    chartboostAt("MainMenuEnd");
}
void AdsCallerQuellix::ChartBoostInterstitalMainMenuStart() {
    chartboostAt("MainMenuStart");
}

void AdsCallerQuellix::AdmobInterstitail() {
    showOrNext([] { return AdMob_Quellix::IsInterstitialReady(); },
               [] { AdMob_Quellix::ShowInterstitial(); }, "AdMob step");
}

void AdsCallerQuellix::VideoNetInterstitail() {
    showOrNext([] { return nw::videonet::isReady(); }, [] { nw::videonet::show(); },
               "VideoNet step");
}

void AdsCallerQuellix::ApplovinInterstial() {
    // Written out instead of using showOrNext because a miss must also start a preload before the
    // next slot is tried.
    guarded(
        [&] {
            if (nw::applovin::hasPreloadedInterstitial()) {
                nw::applovin::showInterstitial();
                count = 0;
            } else {
                nw::applovin::preloadInterstitial();
                nextSlot();
            }
        },
        "AppLovin step");
}

// Tries Chartboost, then AdMob, and never touches count or the priority slots. IsInterstitialReady
// can throw, so callers wrap this in recipe.
void AdsCallerQuellix::staticRecipe(const char* location) {
    if (!Ids::StaticAds) return;
    if (Ids::CB_Promotion && cb::hasInterstitial(location)) {
        cb::showInterstitial(location);
        return;
    }
    // Reached only when no Chartboost ad was ready here; caching one now prepares a later visit
    // while AdMob is tried.
    if (Ids::CB_Promotion) cb::cacheInterstitial(location);
    if (AdMob_Quellix::IsInterstitialReady()) AdMob_Quellix::ShowInterstitial();
}

void AdsCallerQuellix::ShowMainMenuAd() {
    recipe([&] { staticRecipe("MainMenuEnd"); });
}

void AdsCallerQuellix::ShowSelectionAd() {
    recipe([&] { staticRecipe("Static"); });
}

void AdsCallerQuellix::ShowPauseAd() {
    recipe(videoNetThenAppLovinThenAdMob);
}

// The fixed alternative to AdSequence for a mission's end. placeRequest does not use it; it is
// offered through the wiring table.
void AdsCallerQuellix::ShowGameEndAd() {
    recipe([] {
        if (Ids::CB_Promotion && cb::hasInterstitial("GameLoopEnd")) {
            cb::showInterstitial("GameLoopEnd");
            return;
        }
        if (Ids::CB_Promotion) cb::cacheInterstitial("GameLoopEnd");
        videoNetThenAppLovinThenAdMob();
    });
}

bool wireConvert(const nw::WireValue& v, AdsCallerQuellix::AdLocation& out, std::string& why) {
    // The position is the enum's value, so the order must follow AdLocation.
    static const char* const kNames[] = {"MainMenu", "Selection", "Pause", "GameEnd"};
    if (const auto* s = std::get_if<std::string>(&v)) {
        for (int i = 0; i < 4; ++i)
            if (*s == kNames[i]) {
                out = static_cast<AdsCallerQuellix::AdLocation>(i);
                return true;
            }
    }
    int i = -1;
    if (const auto* d = std::get_if<double>(&v)) i = static_cast<int>(*d);
    // Comparing the cast with the original number rejects fractions: 2 is Pause, while 2.5 becomes
    // 2, differs and is refused. A refusal leaves out unchanged and fills in why.
    if (i >= 0 && i <= 3 && std::get_if<double>(&v) && *std::get_if<double>(&v) == i) {
        out = static_cast<AdsCallerQuellix::AdLocation>(i);
        return true;
    }
    why = "an ad place is MainMenu, Selection, Pause or GameEnd (0 to 3)";
    return false;
}

const nw::WiringTable& AdsCallerQuellix::wiring() {
    using A = AdsCallerQuellix;
    static const auto w = nw::Wiring<A>()
                              .value(NW_NAMED(A, adLocation))
                              .op(NW_NAMED(A, AdSequence))
                              .op(NW_NAMED(A, AdCallMnager))
                              .op(NW_NAMED(A, ShowMainMenuAd))
                              .op(NW_NAMED(A, ShowSelectionAd))
                              .op(NW_NAMED(A, ShowPauseAd))
                              .op(NW_NAMED(A, ShowGameEndAd));
    return w.table();
}

}  // namespace game
