// Routing by the request keys, first matching rule wins.
#include "game/ads/Data_Quellix.h"

#include "game/ads/CoinStorePanel.h"
#include "game/menus/VehicleSelection.h"
#include "game/mission/GameManager.h"
#include "game/progress/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace game {

namespace {
// Pays a watched video to one screen, chosen by the request keys in the prefs. RewardedAdWatched
// reads the keys and picks a reward method, and pay finds the running screen of that type and
// calls the method on it, or logs that there is none. The keys are read when the reward falls due,
// not when the video was asked for, so they must still describe the request at that moment.
template <class T>
void pay(void (T::*reward)(), const char* kind) {
    if (T* target = nw::Engine::current().findObjectOfType<T>()) {
        (target->*reward)();
        return;
    }
    nw::Log::info(std::string("rewarded video watched but no ") + kind +
                  " is running; nothing granted");
}
}  // namespace

void Data_Quellix::awake() {
    // Only a root object is marked to outlive scene loads; one with a parent is left as it is.
    if (!transform().parent()) nw::dontDestroyOnLoad(gameObject());
}

void Data_Quellix::RewardedAdWatched() {
    auto& p = nw::prefs();
    bool garage = p.getInt(keys::carselectionpanel) == 1;
    bool mission = p.getInt(keys::Sceneno) == 2;
    int doubled = p.getInt(keys::doublereward);
    int carryOn = p.getInt(keys::WatchADtoContiou);
    // The order matters when both garage keys are 1: `watchad` is tested first, so RewardUser runs
    // and the vehicle unlock does not.
    if (garage && p.getInt(keys::watchad) == 1) {
        pay(&VehicleSelection::RewardUser, "VehicleSelection");
    } else if (garage && p.getInt(keys::watchadvehicle) == 1) {
        pay(&VehicleSelection::BuyVehicleWatchVideoad, "VehicleSelection");
    } else if (mission && doubled == 0 && carryOn == 0) {
        pay(&GameManager::RewardUser, "GameManager");
    } else if (mission && doubled == 1 && carryOn == 0) {
        pay(&GameManager::DoubleRewardDone, "GameManager");
    } else if (mission && doubled == 0 && carryOn == 1) {
        pay(&GameManager::RestGame, "GameManager");
    } else {
        // Takes whatever no rule above matched, which includes a mission with both `doublereward`
        // and `WatchADtoContiou` at 1.
        pay(&CoinStorePanel::RewardUser, "CoinStorePanel");
    }
}

}  // namespace game
