// Joints between a rigidbody on this object and a connected body (or the world). A joint
// whose constraint force passes `breakForce` breaks: the behaviours of its object get
// onJointBreak(breakForce) once, after the step, and the joint is removed.
#pragma once

#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace nw {

namespace detail {
struct JointSlot;
}

class Joint : public Behaviour {
public:
    Ref<Rigidbody> connectedBody;  // empty: fixed to the world
    float breakForce = std::numeric_limits<float>::infinity();
    Vec3 anchor;         // local to this object
    Vec3 axis{1, 0, 0};  // hinge axis, local

    bool broken() const { return broken_; }
    void onEnable() override;
    void onDisable() override;
    ~Joint() override;

    detail::JointSlot* slot() const { return slot_; }

private:
    friend class PhysicsWorld;
    detail::JointSlot* slot_ = nullptr;
    bool broken_ = false;
};

// Holds the two bodies in their relative pose at the moment the joint was made.
class FixedJoint final : public Joint {};

// Lets the bodies turn about `axis` through `anchor`.
class HingeJoint final : public Joint {};

}  // namespace nw
