// The ray-cast wheel: suspension spring and damper, drive and brake force, and tyre
// grip from a slip curve, all applied to the wheel's rigidbody before each step.
#include "platform/physics/WheelCollider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace nw {

namespace {

constexpr float kSlipReference = 3.0f;  // m/s: below this speed slips are measured against it

float sign(float v) {
    return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f;
}

}  // namespace

float WheelFrictionCurve::evaluate(float slip) const {
    float s = std::fabs(slip);
    float v;
    if (s <= extremumSlip)
        v = extremumSlip > 0 ? extremumValue * s / extremumSlip : extremumValue;
    else if (s <= asymptoteSlip)
        v = extremumValue + (asymptoteValue - extremumValue) * (s - extremumSlip) /
                                std::max(asymptoteSlip - extremumSlip, 1e-4f);
    else
        v = asymptoteValue;
    return v * stiffness;
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    return getComponentInParent<Rigidbody>();
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    hit = grounded_ ? hit_ : WheelHit{};
    return grounded_;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    position = t.position() - t.up() * travel_;
    rotation = t.rotation() * Quat::euler(0, steerAngle, 0) * Quat::euler(spinAngle_, 0, 0);
}

void WheelCollider::onEnable() {
    travel_ = suspensionDistance;
    fresh_ = true;
    if (auto* w = physicsWorld()) w->add(*this);
}

void WheelCollider::onDisable() {
    grounded_ = false;
    if (auto* w = physicsWorld()) w->remove(*this);
}

WheelCollider::~WheelCollider() {
    if (registered_)
        if (auto* w = physicsWorld()) w->remove(*this);
}

void WheelCollider::simulate(float dt, int wheelsOnBody) {
    simulate(dt, wheelsOnBody, attachedRigidbody());
}

void WheelCollider::simulate(float dt, int wheelsOnBody, Rigidbody* rb) {
    PhysicsWorld* world = physicsWorld();
    if (!rb || !world || dt <= 0) return;
    const Transform& t = transform();
    Vec3 up = t.up();
    Vec3 top = t.position();
    float reach = suspensionDistance + radius;
    RaycastHit ray;
    grounded_ = world->raycast(top, -up, reach, ray, false, rb);
    float share = std::max(rb->mass, 1e-3f) / static_cast<float>(std::max(wheelsOnBody, 1));

    if (!grounded_) {
        travel_ = suspensionDistance;
        // A free wheel keeps spinning under the motor and slows under the brake.
        float inertia = std::max(0.5f * mass * radius * radius, 1e-3f);
        omega_ += (motorTorque / inertia) * dt;
        float brake = brakeTorque / inertia * dt;
        omega_ = std::fabs(omega_) <= brake ? 0.0f : omega_ - sign(omega_) * brake;
        omega_ *= 0.995f;
        hit_ = WheelHit{};
    } else {
        float newTravel = std::clamp(ray.distance - radius, 0.0f, suspensionDistance);
        float compression = suspensionDistance - newTravel;
        // A wheel that has just come into the world has no previous travel to damp against.
        if (fresh_) travel_ = newTravel;
        float compressionSpeed = (travel_ - newTravel) / dt;
        travel_ = newTravel;
        float load = std::max(0.0f, spring * compression + damper * compressionSpeed);
        // Grip follows the load, but a hard landing does not make a tyre stick like glue.
        float grip = std::min(load, share * 9.81f * 3.0f);

        Vec3 normal = ray.normal;
        Vec3 steerFwd = t.rotation() * (Quat::euler(0, steerAngle, 0) * Vec3::forward());
        Vec3 fwd = projectOnPlane(steerFwd, normal).normalized();
        Vec3 side = cross(normal, fwd).normalized();  // to the right in a left-handed frame
        Vec3 v = rb->getPointVelocity(ray.point);
        float vf = dot(v, fwd), vs = dot(v, side);
        float ref = std::max(std::fabs(vf), kSlipReference);

        // Longitudinal: drive against the brake, capped so the brake never reverses the car.
        float drive = motorTorque / radius;
        float brakeCap = share * std::fabs(vf) / dt;
        float brake = std::min(brakeTorque / radius, brakeCap) * -sign(vf);
        float rolling = -sign(vf) * std::min(0.015f * grip, brakeCap);
        float fx = drive + brake + rolling;
        float fxLimit = forwardFriction.stiffness * grip;
        float forwardSlip = 0;
        if (std::fabs(fx) > fxLimit && fxLimit > 0) {
            float excess = (std::fabs(fx) - fxLimit) / fxLimit;
            bool locking =
                brakeTorque / radius > std::fabs(drive) && std::fabs(brake) >= brakeCap * 0.999f;
            forwardSlip = locking ? -sign(vf) : sign(fx) * std::min(excess, 5.0f);
            fx = sign(fx) * fxLimit;
        }

        // Lateral: grip from the slip curve, never more than stops the slide in this step.
        float sideSlip = vs / ref;
        float fy = -sign(vs) * sidewaysFriction.evaluate(sideSlip) * grip;
        fy = sign(fy) * std::min(std::fabs(fy), share * std::fabs(vs) / dt);

        // One friction budget for both directions.
        float total = std::sqrt(fx * fx + fy * fy);
        float budget = std::max(forwardFriction.stiffness, sidewaysFriction.stiffness) * grip;
        if (total > budget && total > 0) {
            fx *= budget / total;
            fy *= budget / total;
        }

        Vec3 com = rb->worldCenterOfMass();
        Vec3 lift =
            up * (dot(com - ray.point, up) * (1.0f - std::clamp(rollInfluence, 0.0f, 1.0f)));
        rb->addForceAtPosition(up * load, ray.point);
        rb->addForceAtPosition(fwd * fx + side * fy, ray.point + lift);

        omega_ = (vf + forwardSlip * ref) / radius;
        hit_ = WheelHit{ray.collider, ray.point, normal, fwd, side, load, forwardSlip, sideSlip};
    }
    fresh_ = false;
    rpm_ = omega_ * 60.0f / (2 * kPi);
    spinAngle_ = Mathf::repeat(spinAngle_ + omega_ * kRad2Deg * dt, 360.0f);
}

}  // namespace nw
