// An enemy car driven by the arcade package's waypoint driver: it splashes through water,
// and its operations wreck it (fire, no collider, no drive; removed 10 s later) and
// declare the mission won. Scene content decides what calls them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace game {

class enemyhealth final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::GameObject> fireparticles;
    nw::Ref<nw::GameObject> watersplash;
    bool die = false;

    void start() override;
    void onTriggerStay(nw::Collider& other) override;
    void Dead();
    void win();
    void end();
};

}  // namespace game
