// The lap race's display over the mission screen: lap and position texts, and the
// driving camera of the race; shown only while a race level runs.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Text.h"

namespace game {

class RaceHud final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::GameObject> panel;
    nw::Ref<nw::Text> lapText;
    nw::Ref<nw::Text> positionText;
    nw::Ref<nw::GameObject> raceCam;  // carries the VehicleCamera

    // "LAP 1/2" and "2nd/4" from a car's laps done and race position.
    void show(int lapsDone, int totalLaps, int rank, int cars);
};

}  // namespace game
