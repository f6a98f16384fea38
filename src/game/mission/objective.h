// The mission briefing: its scene-set time, the controls it hands over, the goal texts per
// mode, and the per-level lists of mission cameras and chasers other behaviours index.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace game {

class objective final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    float time = 4;
    nw::Ref<nw::GameObject> controls;
    std::vector<nw::Ref<nw::GameObject>> text;     // 0 free ride, 1 career, 2 coin hunt
    std::vector<nw::Ref<nw::GameObject>> camers;   // mission camera per level index
    std::vector<nw::Ref<nw::GameObject>> Animals;  // chaser per level index
    // The behaviour that runs each level's chase, on its `Animals` object (the scene sets
    // both): enabled when the briefing ends, started over when a video continues the run.
    std::vector<nw::Ref<nw::Behaviour>> chase;

    void start() override;
    void wait();
};

}  // namespace game
