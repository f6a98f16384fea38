// Coin store packs and their counters.
#include "game/ads/CoinStorePanel.h"

#include "game/ads/Data_Quellix.h"
#include "game/ads/RewardedVideo.h"
#include "game/progress/Keys.h"
#include "game/progress/SceneHelpers.h"
#include "game/progress/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefStore.h"

namespace game {

namespace {
// Pays coins for watched videos. A Buy operation notes its pack in `currentReward` and asks for a
// video; once the video has paid, the reward routing can call RewardUser, which reads that note to
// choose between paying at once and advancing a counter. The counters are loaded in awake, before
// onEnable draws them, and saved after each counted video, while the balance is read from the
// saved prefs. Labels that are not set are skipped.
void show(const nw::Ref<nw::Text>& t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

void CoinStorePanel::awake() {
    v2Count = nw::prefs().getInt(keys::Video2Count);
    v3Count = nw::prefs().getInt(keys::Video3Count);
}

void CoinStorePanel::onEnable() {
    show(coinsText, std::to_string(nw::prefs().getInt(keys::Coins)));
    // Pack 1 pays on every video and has no counter, so its label is fixed.
    show(reward1Text, "0 / 1");
    show(reward2Text, std::to_string(v2Count) + " / 5");
    show(reward3Text, std::to_string(v3Count) + " / 10");
}

void CoinStorePanel::ask(int pack) {
    // Noted before the request because the reward comes back without saying which pack it was for.
    currentReward = pack;
    // The callback captures nothing, so it does not depend on this panel still existing when the
    // video ends; the routing looks the panel up afresh.
    ads::requestRewardedVideo([] { Data_Quellix::RewardedAdWatched(); });
}

void CoinStorePanel::BuyCoinPack1() {
    ask(1);
}
void CoinStorePanel::BuyCoinPack2() {
    ask(2);
}
void CoinStorePanel::BuyCoinPack3() {
    ask(3);
}

void CoinStorePanel::showBalance(int balance) {
    show(coinsText, std::to_string(balance));
    playClaim();  // shown only when a pack pays out
}

void CoinStorePanel::RewardUser() {
    switch (currentReward) {
        case 1:
            showBalance(addCoins(500));
            break;
        case 2:
            // With `v2Count` at 4 the next video makes 5: the counter goes back to 0, 4000 coins
            // are paid and the label reads "0 / 5". Below that, the new count is only shown and
            // saved.
            if (++v2Count >= 5) {
                v2Count = 0;
                showBalance(addCoins(4000));
            }
            show(reward2Text, std::to_string(v2Count) + " / 5");
            // Saved after the wrap to 0, so a full count of 5 is not what the next run loads.
            nw::prefs().setInt(keys::Video2Count, v2Count);
            break;
        case 3:
            // The same steps with a limit of 10: the video that takes the counter from 9 pays
            // 20000 and restarts it.
            if (++v3Count >= 10) {
                v3Count = 0;
                showBalance(addCoins(20000));
            }
            show(reward3Text, std::to_string(v3Count) + " / 10");
            nw::prefs().setInt(keys::Video3Count, v3Count);
            break;
        // `currentReward` is 0 until a pack is asked for, so a reward routed here before that pays
        // nothing.
        default:
            break;
    }
}

void CoinStorePanel::Back() {
    gameObject().setActive(false);
}

const nw::WiringTable& CoinStorePanel::wiring() {
    using C = CoinStorePanel;
    static const auto w = nw::Wiring<C>()
                              .ref(NW_NAMED(C, coinsText))
                              .ref(NW_NAMED(C, reward1Text))
                              .ref(NW_NAMED(C, reward2Text))
                              .ref(NW_NAMED(C, reward3Text))
                              .op(NW_NAMED(C, BuyCoinPack1))
                              .op(NW_NAMED(C, BuyCoinPack2))
                              .op(NW_NAMED(C, BuyCoinPack3))
                              .op(NW_NAMED(C, Back));
    return w.table();
}

}  // namespace game
