// On an attacking animal: when the player's car runs into it, the animal stops and
// attacks, the car is thrown, blows up and is replaced by its wreck.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Wiring.h"

namespace game {

class objective;

class careffect final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    std::vector<nw::Template> brokencars;  // one wreck per garage vehicle
    nw::Ref<objective> obj;

    void start() override;
    void onTriggerEnter(nw::Collider& other) override;
};

}  // namespace game
