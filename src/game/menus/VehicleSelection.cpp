// The garage: browsing, buying, the video rewards and the watch-video offer.
#include "game/menus/VehicleSelection.h"

#include <array>

#include "game/objects/SceneHelpers.h"
#include "game/progress/Keys.h"
#include "game/progress/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace game {

namespace {

constexpr float kRowSpacing = 20;  // the garage vehicles stand this far apart along the row
constexpr int kOfferVisit = 4;     // "watchadcount" value on which the offer opens
constexpr float kVideoMessageSeconds = 2;
constexpr int kFinished = 2;

template <class T>
const T* at(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

nw::Ref<nw::GameObject> item(const std::vector<nw::Ref<nw::GameObject>>& list, int i) {
    const auto* r = at(list, i);
    return r ? *r : nw::Ref<nw::GameObject>();
}

void moveFill(const nw::Ref<nw::Image>& bar, const std::vector<float>& targets, int i) {
    const float* target = at(targets, i);
    if (bar && target) bar->fillAmount += (*target - bar->fillAmount) * 0.05f;
}

// Vehicle 0 is also the main menu's display car: the garage and the menu each pose it.
void poseVehicle0(const std::vector<nw::Ref<nw::GameObject>>& vehicles, nw::Vec3 p, float yaw) {
    if (auto v = item(vehicles, 0))
        v->transform().setPositionAndRotation(p, nw::Quat::euler(0, yaw, 0));
}

void rowToOrigin(const nw::Ref<nw::GameObject>& row) {
    if (row) row->transform().setPosition({0, 0, 0});
}

}  // namespace

int featuredVehicle() {
    static constexpr std::array<int, 5> kFeatured{2, 4, 6, 9, 12};
    for (int n : kFeatured)
        if (nw::prefs().getInt(keys::vehicle(n)) == 0) return n;
    return -1;
}

void VehicleSelection::awake() {
    auto& prefs = nw::prefs();
    const int career = prefs.getInt(keys::modeLevelsUnlocked(0));
    setActive(hand, career <= 1);
    const int count = prefs.getInt(keys::watchadcount);
    prefs.setInt(keys::watchadcount, count == kOfferVisit ? 0 : count + 1);
    vehiclesUnlocked.assign(prices.size(), false);
    if (career > 0 && prefs.getInt(keys::watchadcount) == kOfferVisit) {
        setActive(Selectionpanel, false);
        setActive(watchvideopanelpanel, true);
        const int n = featuredVehicle();
        if (n >= 0) {
            currentVehicle = n;
            pos.x = -kRowSpacing * static_cast<float>(n);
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
    rowToOrigin(objpar);
    poseVehicle0(vehicles, {0, 1.2f, 0.41f}, 36.17f);
    prefs.setInt(keys::carselectionpanel, 1);
    vehiclesUnlocked.assign(prices.size(), false);
    for (size_t n = 0; n < vehiclesUnlocked.size(); ++n)
        vehiclesUnlocked[n] = prefs.getInt(keys::vehicle(static_cast<int>(n))) != 0;
    if (!vehiclesUnlocked.empty()) vehiclesUnlocked[0] = true;
}

void VehicleSelection::update() {
    moveFill(raceFillBar, race, currentVehicle);
    moveFill(brakeFillBar, brake, currentVehicle);
    moveFill(handlingFillBar, handling, currentVehicle);
    if (objpar) {
        nw::Transform& row = objpar->transform();
        row.setPosition(nw::lerp(row.position(), pos, 0.2f));
    }
    if (auto shown = item(vehicles, currentVehicle)) shown->transform().rotate({0, 1, 0});
}

void VehicleSelection::showVehicleState(const std::string& pricePrefix) {
    const bool owned = unlocked(currentVehicle);
    setActive(selectButton, owned);
    setActive(buyButton, !owned);
    if (owned) return;
    const int* price = at(prices, currentVehicle);
    if (priceText && price) priceText->text = pricePrefix + std::to_string(*price);
}

void VehicleSelection::Next() {
    playClick();
    const int last = static_cast<int>(vehicles.size()) - 1;
    if (currentVehicle >= last) return;
    currentVehicle += 1;
    pos.x -= kRowSpacing;
    nw::Log::info("vehicle " + std::to_string(currentVehicle));
    if (currentVehicle < last)
        setActive(perivous, true);
    else
        setActive(next, false);
    showVehicleState("BUY: ");
    setActive(hand, false);
}

void VehicleSelection::Previous() {
    playClick();
    if (currentVehicle <= 0) return;
    currentVehicle -= 1;
    pos.x += kRowSpacing;
    if (currentVehicle > 0)
        setActive(next, true);
    else
        setActive(perivous, false);
    nw::Log::info("vehicle " + std::to_string(currentVehicle));
    showVehicleState("BUY: ");
}

void VehicleSelection::SelectVehicle(int i) {
    if (!at(vehicles, i)) {
        nw::Log::error("SelectVehicle: no vehicle " + std::to_string(i) + " in the garage");
        playClick();
        return;
    }
    for (const auto& highlight : vehiclesChidImages) setActive(highlight, false);
    setActive(item(vehiclesChidImages, i), true);
    if (vehicleAnimator) vehicleAnimator->restart();
    currentVehicle = i;
    if (const std::string* sprite = at(vehicleSprites, i); sprite && vehicleImage)
        vehicleImage->sprite = *sprite;
    showVehicleState("        : ");
    playClick();
}

void VehicleSelection::BuyVehicle() {
    playClick();
    auto& prefs = nw::prefs();
    coins = prefs.getInt(keys::Coins);  // the store may have paid while the garage was open
    const int* price = at(prices, currentVehicle);
    if (!price) return;
    if (coins < *price) {
        // Nothing is bought; the player is told why and offered the store.
        setActive(notEnoughCashPanel, true);
        return;
    }
    markOwned(currentVehicle);
    coins -= *price;
    prefs.setInt(keys::Coins, coins);
    if (coinsText) coinsText->text = std::to_string(coins);
    setActive(buyButton, false);
    setActive(selectButton, true);
    if (currentVehicle == 2 && prefs.getInt(keys::achievementClaimed(2)) == 0)
        prefs.setInt(keys::achievementAvailable(2), 1);
}

void VehicleSelection::markOwned(int n) {
    if (n >= 0 && static_cast<size_t>(n) < vehiclesUnlocked.size())
        vehiclesUnlocked[static_cast<size_t>(n)] = true;
    nw::prefs().setInt(keys::vehicle(n), 1);
}

void VehicleSelection::Continue() {
    gameObject().setActive(false);
    setActive(modeSelectionPanel, true);
    playClick();
    nw::prefs().setInt(keys::CurrentVehicle, currentVehicle);
}

void VehicleSelection::Back() {
    nw::prefs().setInt(keys::carselectionpanel, 0);
    gameObject().setActive(false);
    rowToOrigin(objpar);
    poseVehicle0(vehicles, {3.33f, 1.2f, 1.6f}, -10.22f);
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

void VehicleSelection::askForVideo(void (VehicleSelection::*handler)(int)) {
    nw::Ref<VehicleSelection> self = *this;
    auto onReward = [self, handler] {
        if (self) ((*self).*handler)(kFinished);
    };
    if (requestRewardedVideo && requestRewardedVideo(onReward)) return;
    nw::Log::info("no rewarded video is ready");
    if (!videoMessage) return;
    videoMessage->text = "No video is ready yet";
    videoMessage->gameObject().setActive(true);
    cancelInvoke(&VehicleSelection::hideVideoMessage);  // two seconds from the latest press
    invoke(&VehicleSelection::hideVideoMessage, kVideoMessageSeconds);
}

void VehicleSelection::hideVideoMessage() {
    if (videoMessage) videoMessage->gameObject().setActive(false);
}

namespace {
// The shape every video result handler has; true when the reward is due.
bool finishedVideo(int result) {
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
    coins = addCoins(500);
    if (coinsText) coinsText->text = std::to_string(coins);
}

void VehicleSelection::BuyVehicleWatchVideoad() {
    markOwned(currentVehicle);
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
}

void VehicleSelection::backselection1() {
    const int n = featuredVehicle();
    if (n >= 0) {
        pos.x += kRowSpacing * static_cast<float>(n);
        currentVehicle = 0;
    }
    setActive(watchvideopanelpanel, false);
    setActive(Selectionpanel, true);
}

const nw::WiringTable& VehicleSelection::wiring() {
    using V = VehicleSelection;
    static const auto w = nw::Wiring<V>()
                              .ref("Dino", &V::Dino)
                              .ref("selectButton", &V::selectButton)
                              .ref("buyButton", &V::buyButton)
                              .ref("watchvideoadunlock", &V::watchvideoadunlock)
                              .ref("Selectionpanel", &V::Selectionpanel)
                              .ref("watchvideopanelpanel", &V::watchvideopanelpanel)
                              .ref("mainPanel", &V::mainPanel)
                              .ref("modeSelectionPanel", &V::modeSelectionPanel)
                              .ref("notEnoughCashPanel", &V::notEnoughCashPanel)
                              .ref("storePanel", &V::storePanel)
                              .list("vehicles", &V::vehicles)
                              .ref("vehicleImage", &V::vehicleImage)
                              .value("vehicleSprites", &V::vehicleSprites)
                              .ref("raceFillBar", &V::raceFillBar)
                              .ref("brakeFillBar", &V::brakeFillBar)
                              .ref("handlingFillBar", &V::handlingFillBar)
                              .ref("priceText", &V::priceText)
                              .ref("coinsText", &V::coinsText)
                              .ref("next", &V::next)
                              .ref("perivous", &V::perivous)
                              .ref("vehicleAnimator", &V::vehicleAnimator)
                              .list("vehiclesChidImages", &V::vehiclesChidImages)
                              .value("prices", &V::prices)
                              .value("race", &V::race)
                              .value("brake", &V::brake)
                              .value("handling", &V::handling)
                              .ref("objpar", &V::objpar)
                              .list("extra", &V::extra)
                              .ref("hand", &V::hand)
                              .ref("videoMessage", &V::videoMessage)
                              .op("Next", &V::Next)
                              .op("Previous", &V::Previous)
                              .op("SelectVehicle", &V::SelectVehicle)
                              .op("BuyVehicle", &V::BuyVehicle)
                              .op("Continue", &V::Continue)
                              .op("Back", &V::Back)
                              .op("OpenStore", &V::OpenStore)
                              .op("CloseNotEnoughCashPanel", &V::CloseNotEnoughCashPanel)
                              .op("BuyCoinPack1", &V::BuyCoinPack1)
                              .op("watchvideoadtounlock", &V::watchvideoadtounlock)
                              .op("Continue1", &V::Continue1)
                              .op("backselection1", &V::backselection1);
    return w.table();
}

}  // namespace game
