// The player vehicle's contact handler for what a mission scatters along the road:
// coin rings, the coin bonus, breakable walls, hurdles, big rings, the finish line,
// balls and the helicopter. Coins are credited at once; the finish line sets `win`.
#pragma once

#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace game {

class objective;

class moneyadd final : public nw::Behaviour {
public:
    nw::Ref<nw::GameObject> chaseCamObject;
    nw::Ref<nw::Text> coins;
    nw::Ref<nw::GameObject> sound;
    nw::Ref<nw::GameObject> sound1;
    // 0 ball kick, 1 "Ring1" pickup, 2 "Ring" pickup, 3 "Ring" flash, 5 big ring.
    std::vector<nw::Ref<nw::GameObject>> particl;

private:
    bool oncetime = false;   // a ball was kicked lately: "Ring" pickups wait
    bool oncetime2 = false;  // the coin bonus is cooling down

public:
    bool oncetime1 = false;  // crashed into a hurdle; the continue clears it
    std::vector<nw::Ref<nw::GameObject>> randomtextp;
    nw::Ref<nw::GameObject> coinpop;
    nw::Ref<nw::GameObject> part;
    nw::Ref<objective> obj;

    void start() override;
    void onTriggerEnter(nw::Collider& other) override;
    void onCollisionEnter(const nw::Collision& c) override;

    void wait();
    void active();
    void ok();

    bool ballCooling() const { return oncetime; }
    bool bonusCooling() const { return oncetime2; }

private:
    void showBalance(int balance);
    nw::Ref<nw::GameObject> effect(size_t i) const;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace game
