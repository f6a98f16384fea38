// A lap checkpoint's link to the checkpoint after it; the last names the first.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace game {

class LapTriggerScript final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::GameObject> nextTrigger;
};

// The checkpoint after the lap checkpoint `volume`, or none when it has no link.
nw::Transform* nextCheckPoint(nw::GameObject& volume);

}  // namespace game
