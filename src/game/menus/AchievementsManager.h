// The achievements panel: each row shows its achievement as claimable, claimed or not yet
// earned; a claim pays the row's reward; the badge shows while something waits to be claimed
// when the panel opens, and any claim hides it until the next opening.
//
// Scene wiring: the rows are objects named "achievements[0]", "achievements[1]", ... each
// with children named "claimButton", "claimedImage" and "tick" somewhere below it; their
// coin rewards come as a separate list value "rewards", entry n filling row n's `reward`.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace game {

struct Achievements {
    nw::Ref<nw::GameObject> claimButton;
    nw::Ref<nw::GameObject> claimedImage;
    nw::Ref<nw::GameObject> tick;
    int reward = 0;
};

class AchievementsManager final : public nw::Behaviour {
public:
    // Index = achievement number.
    std::vector<Achievements> achievements;
    nw::Ref<nw::GameObject> notification;
    // Scene data's rewards per row; copied into the rows when the panel wakes and opens.
    std::vector<int> rewards;

private:
    bool canNotify = false;

public:
    void awake() override;
    void onEnable() override;

    // Bound to row i's claim button.
    void ClaimAchievement(int i);

    static const nw::WiringTable& wiring();

private:
    void applyRewards();
};

}  // namespace game
