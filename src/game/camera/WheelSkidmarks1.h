// The wheel feeder of the skid-mark field: each physics step it reads its wheel's
// sideways slip and, while the wheel slides past the threshold, extends its strip.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/WheelCollider.h"

namespace game {

class Skidmarks1;

class WheelSkidmarks1 final : public nw::Behaviour {
public:
    nw::Ref<nw::GameObject> skidCaller;
    float startSlipValue = 0.4f;

    int lastMark() const { return lastSkidmark; }
    // One step's marking from a ground contact (a zero hit when airborne) and the
    // vehicle's velocity; fixedUpdate feeds it the wheel's contact.
    void markFrom(const nw::WheelHit& hit, nw::Vec3 velocity, float dt);

    void start() override;
    void fixedUpdate() override;

private:
    nw::Ref<Skidmarks1> skidmarks;
    int lastSkidmark = -1;
    nw::Ref<nw::WheelCollider> wheel_col;
};

}  // namespace game
