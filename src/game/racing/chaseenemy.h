// A car with animated wheels: in water it splashes, spins its wheel animations and hides
// the skid marks; on a ramp it is pushed forward and up every physics step.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class chaseenemy final : public nw::Behaviour {
public:
    nw::Ref<nw::GameObject> watersplash;
    // Entries 0 and 2 are the wheels whose models face the other way.
    std::vector<nw::Ref<nw::GameObject>> carwheels;

    void onTriggerStay(nw::Collider& other) override;
    void onTriggerExit(nw::Collider& other) override;
};

}  // namespace game
