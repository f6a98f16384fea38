// The garage: browsing, buying, the video rewards and the watch-video offer.
#include "game/menus/VehicleSelection.h"

#include <array>

#include "game/menus/MenuCar.h"
#include "game/progress/Keys.h"
#include "game/progress/SceneHelpers.h"
#include "game/progress/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace game {

namespace {

// Runs the garage around currentVehicle, the index shared by the car row, the prices, the stat
// bars, the pictures and the highlights. awake() decides whether this visit opens with the video
// offer, and onEnable() then loads coins and ownership and picks the first car. Browsing goes
// through showVehicle(), which sets the targets that update() eases towards. Cars are gained by
// paying in BuyVehicle() or by a finished video, and both record it through markOwned(). The
// preferences hold the lasting state; coins and vehiclesUnlocked are copies that must be kept in
// step with them.
constexpr float kRowSpacing = kGarageRowSpacing;
constexpr int kOfferVisit = 4;  // "watchadcount" value on which the offer opens
constexpr float kVideoMessageSeconds = 2;
// The result code that askForVideo() passes on when a reward is due; finishedVideo() accepts no
// other.
constexpr int kFinished = 2;

// Gives a pointer into the list, or null when i is negative or past the end, so lists shorter than
// the garage need no separate checks. The pointer holds only while the list is not resized.
template <class T>
const T* at(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

nw::Ref<nw::GameObject> item(const std::vector<nw::Ref<nw::GameObject>>& list, int i) {
    const auto* r = at(list, i);
    return r ? *r : nw::Ref<nw::GameObject>();
}

// Each call closes 5% of the remaining gap: from 0 towards 1 the bar reads 0.05, then 0.0975. A
// car without a target leaves the bar where it is.
void moveFill(const nw::Ref<nw::Image>& bar, const std::vector<float>& targets, int i) {
    const float* target = at(targets, i);
    if (bar && target) bar->fillAmount += (*target - bar->fillAmount) * 0.05f;
}

}  // namespace

// Returns the first car of the list not yet owned, so with 2 and 4 owned the answer is 6, and -1
// once all five are owned. It reads the preferences because awake() calls it before the ownership
// list is filled.
int featuredVehicle() {
    static constexpr std::array<int, 5> kFeatured{2, 4, 6, 9, 12};
    for (int n : kFeatured)
        if (nw::prefs().getInt(keys::vehicle(n)) == 0) return n;
    return -1;
}

// Must run before onEnable(), which picks up the offered car through offerShown_.
void VehicleSelection::awake() {
    auto& prefs = nw::prefs();
    const int career = prefs.getInt(keys::modeLevelsUnlocked(0));
    setActive(hand, career <= 1);
    const int count = prefs.getInt(keys::watchadcount);
    // The counter runs from 0 to 4 and starts over, and the offer is tested on the new value: a
    // stored 3 becomes 4 and opens it, a stored 4 becomes 0 and does not. That makes one offer in
    // five visits, provided a career level is unlocked.
    prefs.setInt(keys::watchadcount, count == kOfferVisit ? 0 : count + 1);
    vehiclesUnlocked.assign(prices.size(), false);
    if (career > 0 && prefs.getInt(keys::watchadcount) == kOfferVisit) {
        setActive(Selectionpanel, false);
        setActive(watchvideopanelpanel, true);
        const int n = featuredVehicle();
        if (n >= 0) {
            currentVehicle = n;
            pos.x = -kRowSpacing * static_cast<float>(n);
            offerShown_ = true;
        } else {
            setActive(watchvideopanelpanel, false);
            setActive(Selectionpanel, true);
            pos.x = 0;
            currentVehicle = 0;
        }
    }
}

void VehicleSelection::onEnable() {
    auto& prefs = nw::prefs();
    coins = prefs.getInt(keys::Coins);
    if (coinsText) coinsText->text = std::to_string(coins);
    prefs.setInt(keys::carselectionpanel, 1);
    vehiclesUnlocked.assign(prices.size(), false);
    for (size_t n = 0; n < vehiclesUnlocked.size(); ++n)
        vehiclesUnlocked[n] = prefs.getInt(keys::vehicle(static_cast<int>(n))) != 0;
    // The first car is owned without a stored flag, which matches menuCarNumber() falling back to
    // 0.
    if (!vehiclesUnlocked.empty()) vehiclesUnlocked[0] = true;
    // The menu car goes back into the row at the turntable, and the garage opens on it, so
    // SELECT keeps the player's car; the watch-video offer opens on its own car instead.
    const int mine = menuCarNumber(static_cast<int>(vehicles.size()));
    putCarOnTurntable(objpar, vehicles, mine);
    if (offerShown_) {
        // The flag is used up here, so enabling the garage again opens it on the player's own car.
        offerShown_ = false;
        showVehicle(currentVehicle);
    } else {
        showVehicle(mine);
    }
}

void VehicleSelection::update() {
    moveFill(raceFillBar, race, currentVehicle);
    moveFill(brakeFillBar, brake, currentVehicle);
    moveFill(handlingFillBar, handling, currentVehicle);
    if (objpar) {
        nw::Transform& row = objpar->transform();
        // The row covers a fifth of the remaining distance per update: a gap of 20 shrinks to 16,
        // then 12.8.
        row.setPosition(nw::lerp(row.position(), pos, 0.2f));
    }
    if (auto shown = item(vehicles, currentVehicle)) shown->transform().rotate({0, 1, 0});
}

void VehicleSelection::showVehicleState() {
    const bool owned = unlocked(currentVehicle);
    setActive(selectButton, owned);
    setActive(buyButton, !owned);
    if (owned) return;
    const int* price = at(prices, currentVehicle);
    // Cars beyond the end of the price list keep the text that was there before.
    if (priceText && price) priceText->text = "BUY: " + std::to_string(*price);
}

// The arrows and the strip both end here: the row glides to the car, and
// the arrows, the strip's highlight, the picture and the buttons follow it.
void VehicleSelection::showVehicle(int n) {
    // n is not checked here. The list lookups tolerate a bad index, but currentVehicle would keep
    // it, so callers should pass a car that exists.
    const int last = static_cast<int>(vehicles.size()) - 1;
    currentVehicle = n;
    pos.x = -kRowSpacing * static_cast<float>(n);
    setActive(perivous, n > 0);
    setActive(next, n < last);
    // Clearing every highlight first means the previous car need not be known, whether the change
    // came from an arrow, the strip or the offer.
    for (const auto& highlight : vehiclesChidImages) setActive(highlight, false);
    setActive(item(vehiclesChidImages, n), true);
    if (const std::string* sprite = at(vehicleSprites, n); sprite && vehicleImage)
        vehicleImage->sprite = *sprite;
    showVehicleState();
}

void VehicleSelection::Next() {
    playClick();
    const int last = static_cast<int>(vehicles.size()) - 1;
    // With no cars last is -1, so this check also covers an empty garage.
    if (currentVehicle >= last) return;
    showVehicle(currentVehicle + 1);
    nw::Log::info("vehicle " + std::to_string(currentVehicle));
    // The hint goes away only after a real step, not after a press at the end of the row.
    setActive(hand, false);
}

void VehicleSelection::Previous() {
    playClick();
    if (currentVehicle <= 0) return;
    showVehicle(currentVehicle - 1);
    nw::Log::info("vehicle " + std::to_string(currentVehicle));
}

void VehicleSelection::SelectVehicle(int i) {
    // Checked before showVehicle(), which would otherwise take the bad number as the current car.
    if (!at(vehicles, i)) {
        nw::Log::error("SelectVehicle: no vehicle " + std::to_string(i) + " in the garage");
        playClick();
        return;
    }
    showVehicle(i);
    if (vehicleAnimator) vehicleAnimator->restart();
    playClick();
}

// Only asks; no coins move until BuyVehicle() confirms. The balance is read from the preferences
// because the coins field may be older than a purchase in the store.
void VehicleSelection::AskToBuy() {
    playClick();
    const int* price = at(prices, currentVehicle);
    if (!price) return;
    if (nw::prefs().getInt(keys::Coins) < *price) {
        setActive(notEnoughCashPanel, true);
        return;
    }
    if (buyConfirmText)
        buyConfirmText->text = "Buy car " + std::to_string(currentVehicle + 1) + " for " +
                               std::to_string(*price) + " coins?";
    setActive(buyConfirmPanel, true);
}

void VehicleSelection::CancelBuy() {
    setActive(buyConfirmPanel, false);
    playClick();
}

// Repeats the ownership, price and balance checks instead of relying on AskToBuy(), since things
// may have changed while the question was open.
void VehicleSelection::BuyVehicle() {
    setActive(buyConfirmPanel, false);
    playClick();
    if (unlocked(currentVehicle)) return;  // owned already: nothing to pay for
    auto& prefs = nw::prefs();
    coins = prefs.getInt(keys::Coins);  // the store may have paid while the garage was open
    const int* price = at(prices, currentVehicle);
    if (!price) return;
    // Having exactly the price is enough: 2000 coins buy a car for 2000 and leave 0.
    if (coins < *price) {
        // Nothing is bought; the player is told why and offered the store.
        setActive(notEnoughCashPanel, true);
        return;
    }
    // All checks that can refuse the purchase come before this line, so ownership and payment are
    // recorded together or not at all.
    markOwned(currentVehicle);
    coins -= *price;
    prefs.setInt(keys::Coins, coins);
    if (coinsText) coinsText->text = std::to_string(coins);
    setActive(buyButton, false);
    setActive(selectButton, true);
    playPurchase();
    // Buying the car with index 2 makes achievement 2 available, unless its claimed flag is
    // already set.
    if (currentVehicle == 2 && prefs.getInt(keys::achievementClaimed(2)) == 0)
        prefs.setInt(keys::achievementAvailable(2), 1);
}

void VehicleSelection::markOwned(int n) {
    // The list is as long as the prices, so a car beyond it gets only the stored flag.
    if (n >= 0 && static_cast<size_t>(n) < vehiclesUnlocked.size())
        vehiclesUnlocked[static_cast<size_t>(n)] = true;
    nw::prefs().setInt(keys::vehicle(n), 1);
}

void VehicleSelection::Continue() {
    gameObject().setActive(false);
    setActive(modeSelectionPanel, true);
    playClick();
    // This saved number is what menuCarNumber() reads when the menu or the garage next needs the
    // player's car.
    nw::prefs().setInt(keys::CurrentVehicle, currentVehicle);
}

// Unlike Continue(), this does not save the browsed car, so looking around changes nothing.
void VehicleSelection::Back() {
    nw::prefs().setInt(keys::carselectionpanel, 0);
    gameObject().setActive(false);
    // The menu shows the player's car, which need not be the one browsed to.
    putCarOnMenuSpot(objpar, vehicles, menuCarNumber(static_cast<int>(vehicles.size())));
    setActive(Dino, true);
    setActive(mainPanel, true);
    playClick();
}

void VehicleSelection::OpenStore() {
    setActive(storePanel, true);
    playClick();
}

void VehicleSelection::CloseNotEnoughCashPanel() {
    setActive(notEnoughCashPanel, false);
}

// Asks for the video that pays coins. The two flags are set as opposites, here and in
// watchvideoadtounlock(), but the reward itself depends on the handler passed along, not on them.
void VehicleSelection::BuyCoinPack1() {
    auto& prefs = nw::prefs();
    prefs.setInt(keys::watchad, 1);
    prefs.setInt(keys::watchadvehicle, 0);
    ShowRewardedAd();
}

void VehicleSelection::watchvideoadtounlock() {
    auto& prefs = nw::prefs();
    prefs.setInt(keys::watchadvehicle, 1);
    prefs.setInt(keys::watchad, 0);
    ShowVehiclesAd();
}

void VehicleSelection::ShowRewardedAd() {
    askForVideo(&VehicleSelection::HandleShowResult);
}

void VehicleSelection::ShowVehiclesAd() {
    askForVideo(&VehicleSelection::HandleShowResult1);
}

// The handler is the only difference between the coin video and the car video; requesting, waiting
// and the "not ready" message are shared.
void VehicleSelection::askForVideo(void (VehicleSelection::*handler)(int)) {
    nw::Ref<VehicleSelection> self = *this;
    auto onReward = [self, handler] {
        // The reward arrives later, when the garage may be gone, so the reference is tested at
        // that moment and not when the video is requested.
        if (self) ((*self).*handler)(kFinished);
    };
    // An unset request function and one that returns false are treated alike: no video, and the
    // message is shown if there is a text for it.
    if (requestRewardedVideo && requestRewardedVideo(onReward)) return;
    nw::Log::info("no rewarded video is ready");
    if (!videoMessage) return;
    videoMessage->text = "No video is ready yet";
    videoMessage->gameObject().setActive(true);
    // With presses at 0 and 1.5 seconds the message stays until 3.5; without the cancel the first
    // timer would hide it at 2.
    cancelInvoke(&VehicleSelection::hideVideoMessage);  // two seconds from the latest press
    invoke(&VehicleSelection::hideVideoMessage, kVideoMessageSeconds);
}

void VehicleSelection::hideVideoMessage() {
    if (videoMessage) videoMessage->gameObject().setActive(false);
}

namespace {
// The shape every video result handler has; true when the reward is due.
bool finishedVideo(int result) {
    // Only kFinished earns the reward; the other codes are logged and grant nothing.
    switch (result) {
        case 0:
            nw::Log::error("The ad failed to be shown.");
            return false;
        case 1:
            nw::Log::info("The ad was skipped before reaching the end.");
            return false;
        case kFinished:
            nw::Log::info("The ad was successfully shown.");
            return true;
        default:
            nw::Log::error("unknown video result " + std::to_string(result));
            return false;
    }
}
}  // namespace

void VehicleSelection::HandleShowResult(int result) {
    if (finishedVideo(result)) RewardUser();
}

void VehicleSelection::HandleShowResult1(int result) {
    if (finishedVideo(result)) BuyVehicleWatchVideoad();
}

void VehicleSelection::RewardUser() {
    // addCoins() supplies the new balance, so the field and the label take its result instead of
    // adding 500 themselves.
    coins = addCoins(500);
    playClaim();
    if (coinsText) coinsText->text = std::to_string(coins);
}

void VehicleSelection::BuyVehicleWatchVideoad() {
    // The car granted is the one current when the reward arrives. No coins are taken, and the
    // achievement check of BuyVehicle() is not made here.
    markOwned(currentVehicle);
    playClaim();
    // The order of extra matters: entries 0 and 1 appear once the car is won, entries 2 and 3
    // disappear.
    setActive(item(extra, 0), true);
    setActive(item(extra, 1), true);
    setActive(watchvideoadunlock, false);
    setActive(item(extra, 2), false);
    setActive(item(extra, 3), false);
    setActive(perivous, true);
}

void VehicleSelection::Continue1() {
    setActive(watchvideopanelpanel, false);
    setActive(Selectionpanel, true);
    showVehicle(currentVehicle);  // the offered car may be the player's now
}

// Drops the offered car, where Continue1() stays on it.
void VehicleSelection::backselection1() {
    // Back to the player's own car (vehicle 0 until one is chosen).
    showVehicle(menuCarNumber(static_cast<int>(vehicles.size())));
    setActive(watchvideopanelpanel, false);
    setActive(Selectionpanel, true);
}

const nw::WiringTable& VehicleSelection::wiring() {
    using V = VehicleSelection;
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const auto w = nw::Wiring<V>()
                              .ref(NW_NAMED(V, Dino))
                              .ref(NW_NAMED(V, selectButton))
                              .ref(NW_NAMED(V, buyButton))
                              .ref(NW_NAMED(V, watchvideoadunlock))
                              .ref(NW_NAMED(V, Selectionpanel))
                              .ref(NW_NAMED(V, watchvideopanelpanel))
                              .ref(NW_NAMED(V, mainPanel))
                              .ref(NW_NAMED(V, modeSelectionPanel))
                              .ref(NW_NAMED(V, notEnoughCashPanel))
                              .ref(NW_NAMED(V, storePanel))
                              .list(NW_NAMED(V, vehicles))
                              .ref(NW_NAMED(V, vehicleImage))
                              .value(NW_NAMED(V, vehicleSprites))
                              .ref(NW_NAMED(V, raceFillBar))
                              .ref(NW_NAMED(V, brakeFillBar))
                              .ref(NW_NAMED(V, handlingFillBar))
                              .ref(NW_NAMED(V, priceText))
                              .ref(NW_NAMED(V, coinsText))
                              .ref(NW_NAMED(V, next))
                              .ref(NW_NAMED(V, perivous))
                              .ref(NW_NAMED(V, vehicleAnimator))
                              .list(NW_NAMED(V, vehiclesChidImages))
                              .value(NW_NAMED(V, prices))
                              .value(NW_NAMED(V, race))
                              .value(NW_NAMED(V, brake))
                              .value(NW_NAMED(V, handling))
                              .ref(NW_NAMED(V, objpar))
                              .list(NW_NAMED(V, extra))
                              .ref(NW_NAMED(V, hand))
                              .ref(NW_NAMED(V, videoMessage))
                              .ref(NW_NAMED(V, buyConfirmPanel))
                              .ref(NW_NAMED(V, buyConfirmText))
                              .op(NW_NAMED(V, Next))
                              .op(NW_NAMED(V, Previous))
                              .op(NW_NAMED(V, SelectVehicle))
                              .op(NW_NAMED(V, AskToBuy))
                              .op(NW_NAMED(V, CancelBuy))
                              .op(NW_NAMED(V, BuyVehicle))
                              .op(NW_NAMED(V, Continue))
                              .op(NW_NAMED(V, Back))
                              .op(NW_NAMED(V, OpenStore))
                              .op(NW_NAMED(V, CloseNotEnoughCashPanel))
                              .op(NW_NAMED(V, BuyCoinPack1))
                              .op(NW_NAMED(V, watchvideoadtounlock))
                              .op(NW_NAMED(V, Continue1))
                              .op(NW_NAMED(V, backselection1));
    return w.table();
}

}  // namespace game
