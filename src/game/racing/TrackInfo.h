// The lap track of a race: the children of `checkPoints`, in driving order, are its lap
// checkpoints; the first is the start.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Wiring.h"

namespace game {

class TrackInfo final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::Transform> checkPoints;
};

// The running mission's track, through the mission controller; none outside a mission.
TrackInfo* currentTrack();
// Checkpoints per lap of `track`, 0 without one.
int checkPointCount(const TrackInfo* track);
// The start checkpoint of `track`, or none.
nw::Transform* firstCheckPoint(const TrackInfo* track);

}  // namespace game
