// The coin store's video packs: 500 coins a video, 4000 for every fifth video towards pack
// 2 and 20000 for every tenth towards pack 3, the counters kept across runs.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Text.h"

namespace game {

class CoinStorePanel final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::Text> coinsText;
    nw::Ref<nw::Text> reward1Text;
    nw::Ref<nw::Text> reward2Text;
    nw::Ref<nw::Text> reward3Text;
    int v2Count = 0;
    int v3Count = 0;
    int currentReward = 0;

    void awake() override;
    void onEnable() override;
    void BuyCoinPack1();
    void BuyCoinPack2();
    void BuyCoinPack3();
    void RewardUser();
    void Back();

private:
    void ask(int pack);
    void showBalance(int balance);
};

}  // namespace game
