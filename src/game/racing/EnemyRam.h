// The enemy car's damage: hard knocks from the player's car wreck it after a few, and the
// wreck wins the mission (the enemy's own Dead and win operations do the work).
#pragma once

#include "platform/core/Component.h"

namespace game {

class EnemyRam final : public nw::Behaviour {
public:
    int hitsToWreck = 3;
    float minImpact = 4;  // m/s of closing speed that counts as a hit
    int hits = 0;

    void onCollisionEnter(const nw::Collision& collision) override;
};

}  // namespace game
