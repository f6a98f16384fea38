// A rigid body: makes its object (and the colliders under it) move under forces, gravity
// and contacts. Linear drag works as v *= 1 / (1 + drag * dt) every physics step, angular
// drag the same on the angular velocity. Velocities are world space, angular ones in
// radians per second. Moving the transform from code teleports the body; a kinematic
// body follows its transform and pushes dynamic bodies out of its way.
// A dynamic body that has rested (under 0.1 m/s and 0.1 rad/s) for 2 s sleeps: it costs
// nothing until a force, a velocity, a move, a body touching it or a change of what it
// rests on wakes it.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace nw {

namespace detail {
struct BodySlot;
}

class Rigidbody final : public Behaviour {
public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    unsigned constraints = FreezeNone;
    float maxAngularVelocity = 7;  // radians per second

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    // Velocity of the body at a world point (linear plus angular part).
    Vec3 getPointVelocity(Vec3 worldPoint) const;

    // Local centre of mass; by default the volume-weighted centre of its colliders.
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 local);
    Vec3 worldCenterOfMass() const;
    void resetCenterOfMass();

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    // A blast at `centre`: bodies within `radius` are pushed away from a point lowered by
    // `upwardsModifier`, with a strength falling linearly from `force` at the centre to
    // zero at the radius (radius 0: full strength everywhere).
    void addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    // Moves the body to a pose at the next step (kinematic bodies sweep there).
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;
    ~Rigidbody() override;

    detail::BodySlot* slot() const { return slot_; }

private:
    friend class PhysicsWorld;
    detail::BodySlot* slot_ = nullptr;
    // Kept while the body is not in a world, and handed to it when it is.
    Vec3 velocity_, angularVelocity_;
    // Accumulated since the last step, applied at the next one: impulses in newton
    // seconds (forces times the step) and velocity changes.
    Vec3 impulse_, angularImpulse_, deltaV_, deltaW_;
    bool moveTo_ = false, turnTo_ = false;
    Vec3 movePosition_;
    Quat moveRotation_;
    Vec3 centerOfMass_;
    bool customCenterOfMass_ = false;
};

}  // namespace nw
