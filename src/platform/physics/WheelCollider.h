// A ray-cast wheel on a rigidbody: a spring-damper suspension along the body's down
// direction from this object's position, with tyre friction that turns motor and brake
// torque into drive and limits cornering grip.
//
// Slip unit. Both slips are a speed difference divided by max(|forward ground speed|,
// 3 m/s): sideways slip = lateral ground speed at the contact / that reference, so it
// is the tangent of the slip angle at speed. Straight driving reads below 0.05, a
// normal corner 0.05 to 0.2, a visible slide well above 0.4 and a spin 1 or more.
// Forward slip = (wheel surface speed − ground speed) / the same reference: positive
// while the wheel spins under drive, −1 when it is locked by the brake. A wheel off the
// ground reads a zero hit, so both slips 0.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace nw {

struct WheelHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    Vec3 forwardDir;
    Vec3 sidewaysDir;
    float force = 0;  // suspension force, newtons
    float forwardSlip = 0;
    float sidewaysSlip = 0;
};

// Grip as a function of slip: rises linearly to the extremum, falls to the asymptote.
struct WheelFrictionCurve {
    float extremumSlip = 0.2f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.6f;
    float asymptoteValue = 0.7f;
    float stiffness = 1.0f;  // multiplies the curve: the tyre's friction coefficient
    float evaluate(float slip) const;
};

class WheelCollider final : public Behaviour {
public:
    float radius = 0.35f;
    float mass = 20;
    float suspensionDistance = 0.3f;  // travel below this object's position
    float spring = 35000;             // newtons per metre of compression
    float damper = 4500;              // newtons per metre per second
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.6f, 0.7f, 1.0f};
    float motorTorque = 0;  // newton metres, positive drives forward
    float brakeTorque = 0;  // newton metres, never negative
    float steerAngle = 0;   // degrees about the body's up axis, positive to the right
    // How much of the tyre's force tips the body (0 none, 1 all): keeps cars upright.
    float rollInfluence = 0.3f;

    bool isGrounded() const { return grounded_; }
    // The contact of the last physics step; false (and a zero hit) when airborne.
    bool getGroundHit(WheelHit& hit) const;
    // Wheel turns per minute, signed.
    float rpm() const { return rpm_; }
    // Degrees the wheel has turned about its axle, in [0, 360).
    float spinAngle() const { return spinAngle_; }
    // Where the wheel's visual belongs: centre on the suspension, steered and spun.
    void getWorldPose(Vec3& position, Quat& rotation) const;
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;
    ~WheelCollider() override;

    // One physics step of this wheel against the world (called by the physics layer),
    // pushing `body` (its attached rigidbody, looked up once a step by the caller).
    void simulate(float dt, int wheelsOnBody);
    void simulate(float dt, int wheelsOnBody, Rigidbody* body);

private:
    friend class PhysicsWorld;
    bool registered_ = false;
    bool grounded_ = false;
    WheelHit hit_;
    float travel_ = 0;   // distance from this object down to the wheel centre
    bool fresh_ = true;  // not simulated since it was enabled
    float omega_ = 0;    // radians per second
    float rpm_ = 0;
    float spinAngle_ = 0;  // degrees
};

}  // namespace nw
