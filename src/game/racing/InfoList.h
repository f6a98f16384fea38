// A racing car's lap counter for the standings: checkpoints passed, laps completed, the
// distance to the next checkpoint, and its race position shown over the car.
#pragma once

#include <map>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Wiring.h"

namespace nw {
class TextMesh;
}

namespace game {

class InfoList final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    int totalCheckPoints = 0;
    int lapNo = 0;
    int triggerCount = 0;
    float distanceToNextTrigger = 0;
    nw::Ref<nw::Transform> nextLapTrigger;
    nw::Ref<nw::Transform> m_Trnasform;
    int rank = 0;
    nw::Ref<nw::TextMesh> textMesh;

    void start() override;
    void update() override;
    void onTriggerEnter(nw::Collider& other) override;
    void onTriggerExit(nw::Collider& other) override;
    void EnableTextMesh();

private:
    // Colliders of this car inside each checkpoint: a car made of several colliders
    // enters once, when its first collider does.
    std::map<const nw::Collider*, int> inside_;
};

}  // namespace game
