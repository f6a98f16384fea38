// The wheel feeder: marks ahead of the contact by two steps of the vehicle's travel, at
// half the slide value as opacity.
#include "game/camera/WheelSkidmarks1.h"

#include <cmath>

#include "game/camera/Skidmarks1.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace game {

// Looks up the wheel, the vehicle root and the shared mark field once, then feeds the field one
// contact per fixed step. lastSkidmark carries the strip from step to step: AddSkidMark gets the
// previous value and returns the next, and -1 means no strip to extend.
void WheelSkidmarks1::start() {
    skidCaller = transform().root().gameObject();
    wheel_col = getComponent<nw::WheelCollider>();
    auto* field = nw::Engine::current().findObjectOfType<Skidmarks1>();
    if (!field) {
        nw::Log::info("No skidmarks object found. Skidmarks will not be drawn");
        return;
    }
    skidmarks = field;
}

void WheelSkidmarks1::fixedUpdate() {
    nw::WheelHit hit;
    // With no wheel or no contact the hit is reset to zero slip, which ends the strip.
    if (!wheel_col || !wheel_col->getGroundHit(hit)) hit = {};
    nw::Vec3 velocity;
    if (skidCaller)
        if (auto* body = skidCaller->getComponent<nw::Rigidbody>()) velocity = body->velocity();
    markFrom(hit, velocity, nw::Time::deltaTime());
}

void WheelSkidmarks1::markFrom(const nw::WheelHit& hit, nw::Vec3 velocity, float dt) {
    const float s = std::fabs(hit.sidewaysSlip);
    if (s > startSlipValue && skidmarks) {
        // At 20 units per second and a 0.02 step the mark lands 0.8 ahead; a slip of -0.6 gives
        // opacity 0.3.
        nw::Vec3 position = hit.point + (velocity * 2.0f) * dt;
        lastSkidmark = skidmarks->AddSkidMark(position, hit.normal, s * 0.5f, lastSkidmark);
    } else {
        lastSkidmark = -1;
    }
}

}  // namespace game
