// Rigidbody state and forces: read from the library body while it is in a world, kept
// here while it is not; forces gather until the next step applies them.
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSlots.h"
#include "platform/physics/PhysicsWorld.h"

namespace nw {

using detail::toBt;
using detail::toVec3;

namespace {

// Null both for a component without a slot and for a slot without a library body, so callers need
// one test before falling back to the stored state.
btRigidBody* bodyOf(const detail::BodySlot* s) {
    return s ? s->body : nullptr;
}

// Scales continuous forces into per-step amounts; without a current engine it assumes 0.02 s.
float stepLength() {
    return Engine::hasCurrent() ? Engine::current().fixedDeltaTime() : 0.02f;
}

}  // namespace

Vec3 Rigidbody::velocity() const {
    if (btRigidBody* b = bodyOf(slot_)) return toVec3(b->getLinearVelocity());
    return velocity_;
}

// The stored copy is written even when a library body exists. A zero velocity is passed on but
// does not wake a sleeping body.
void Rigidbody::setVelocity(Vec3 v) {
    velocity_ = v;
    if (btRigidBody* b = bodyOf(slot_)) {
        b->setLinearVelocity(toBt<btVector3>(v));
        if (v.sqrMagnitude() > 0) b->activate();
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = bodyOf(slot_)) return toVec3(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    if (btRigidBody* b = bodyOf(slot_)) {
        b->setAngularVelocity(toBt<btVector3>(w));
        if (w.sqrMagnitude() > 0) b->activate();
    }
}

bool Rigidbody::isSleeping() const {
    btRigidBody* b = bodyOf(slot_);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = bodyOf(slot_)) b->activate();
}

// Adds the spin's share, angular velocity cross the arm from the centre of mass, so at the centre
// itself the result is plain velocity().
Vec3 Rigidbody::getPointVelocity(Vec3 p) const {
    return velocity() + cross(angularVelocity(), p - worldCenterOfMass());
}

Vec3 Rigidbody::centerOfMass() const {
    return slot_ ? slot_->com : centerOfMass_;
}

// With a slot, this only flags a rebuild: centerOfMass() reads the slot's value, so it need not
// return the new centre straight away.
void Rigidbody::setCenterOfMass(Vec3 local) {
    centerOfMass_ = local;
    customCenterOfMass_ = true;
    if (slot_) slot_->rebuild = true;
}

void Rigidbody::resetCenterOfMass() {
    customCenterOfMass_ = false;
    if (slot_) slot_->rebuild = true;
}

Vec3 Rigidbody::worldCenterOfMass() const {
    return transform().position() + transform().rotation() * centerOfMass();
}

// Nothing reaches the library body here. Force and Acceleration are multiplied by the step, so 10
// N over 0.02 s adds 0.2 N s to impulse_; the other two modes are added whole. Mass-independent
// modes gather apart, in deltaV_.
void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            impulse_ += f * stepLength();
            break;
        case ForceMode::Acceleration:
            deltaV_ += f * stepLength();
            break;
        case ForceMode::Impulse:
            impulse_ += f;
            break;
        case ForceMode::VelocityChange:
            deltaV_ += f;
            break;
    }
}

void Rigidbody::addRelativeForce(Vec3 f, ForceMode mode) {
    addForce(transform().transformDirection(f), mode);
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            angularImpulse_ += t * stepLength();
            break;
        case ForceMode::Acceleration:
            deltaW_ += t * stepLength();
            break;
        case ForceMode::Impulse:
            angularImpulse_ += t;
            break;
        case ForceMode::VelocityChange:
            deltaW_ += t;
            break;
    }
}

void Rigidbody::addRelativeTorque(Vec3 t, ForceMode mode) {
    addTorque(transform().transformDirection(t), mode);
}

// The torque is the arm from the centre of mass crossed with the force, gathered under the same
// mode; a force through the centre adds no spin.
void Rigidbody::addForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
    addForce(f, mode);
    addTorque(cross(p - worldCenterOfMass(), f), mode);
}

void Rigidbody::addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vec3 at = worldCenterOfMass();
    float dist = distance(at, centre);
    // Range and falloff use the true centre, not the lowered point. With force 100 and radius 10,
    // a body 4 away gets 60. A radius of zero or less skips both, which also avoids dividing by
    // zero.
    if (radius > 0 && dist > radius) return;
    float strength = radius > 0 ? force * (1.0f - dist / radius) : force;
    Vec3 from = centre - Vec3::up() * upwardsModifier;
    Vec3 dir = (at - from).normalized();
    // A body exactly at the lowered point has no direction to be pushed in, so it goes straight
    // up.
    if (dir.sqrMagnitude() == 0) dir = Vec3::up();
    addForce(dir * strength, mode);
}

// Only records the target; a second call before it is used replaces the first.
void Rigidbody::movePosition(Vec3 p) {
    moveTo_ = true;
    movePosition_ = p;
}

void Rigidbody::moveRotation(Quat q) {
    turnTo_ = true;
    moveRotation_ = q.normalized();
}

void Rigidbody::onEnable() {
    if (auto* w = physicsWorld()) w->add(*this);
}

void Rigidbody::onDisable() {
    if (auto* w = physicsWorld()) w->remove(*this);
}

// A slot still held here means the body is still registered, so it is removed before its memory
// goes.
Rigidbody::~Rigidbody() {
    if (slot_)
        if (auto* w = physicsWorld()) w->remove(*this);
}

}  // namespace nw
