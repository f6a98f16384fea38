// The lap track of a race: the children of `checkPoints`, in driving order, are its lap
// checkpoints; the first is the start.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace game {

class TrackInfo final : public nw::Behaviour {
public:
    nw::Ref<nw::Transform> checkPoints;
};

}  // namespace game
