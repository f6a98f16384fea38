// What the world keeps per registered collider, body and joint. Private to the physics
// layer; library types are only named here, never defined.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Math.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTypedConstraint;
class btTriangleMesh;

namespace nw {
class Collider;
class Rigidbody;
class Joint;
class Transform;
}  // namespace nw

namespace nw::detail {

struct BodySlot;

// Which kind of thing a library object's user index stands for.
enum SlotKind : int { kStaticSlot = 1, kGhostSlot = 2, kBodySlot = 3, kGroupSlot = 4 };

struct StaticGroup;

struct ColliderSlot {
    Collider* collider = nullptr;
    uint64_t serial = 0;
    BodySlot* owner = nullptr;       // the body it is a part of (not set for triggers)
    Rigidbody* rigidbody = nullptr;  // the body it moves with, for triggers too
    btCollisionShape* shape = nullptr;
    btTriangleMesh* mesh = nullptr;
    std::vector<float> heights;           // a height field's own copy, which its shape reads
    btCollisionObject* object = nullptr;  // own object when static or a trigger
    bool ghost = false;
    StaticGroup* group = nullptr;  // the static group it is a child of
    int childIndex = -1;           // in its body's or group's compound
    uint64_t placedVersion = 0;
    float volume = 0;
};

struct BodySlot {
    Rigidbody* rb = nullptr;
    btRigidBody* body = nullptr;
    btCompoundShape* compound = nullptr;
    std::vector<ColliderSlot*> parts;
    Vec3 com;                      // local centre of mass in use
    Vec3 preVelocity, preAngular;  // before the last step, for collision speeds
    uint64_t writtenVersion = 0;
    bool kinematic = false;
    float mass = 0;
    unsigned constraints = 0;
    bool gravity = true;
    bool rebuild = true;
    Vec3 lastKinematicPos;
};

// Grouped static colliders of one patch of ground (and one friction and bounce), as the
// children of one static compound.
struct StaticGroup {
    btRigidBody* object = nullptr;
    btCompoundShape* compound = nullptr;
    std::vector<ColliderSlot*> parts;  // in child order
};

struct JointSlot {
    Joint* joint = nullptr;
    btTypedConstraint* constraint = nullptr;
    btRigidBody* a = nullptr;
    btRigidBody* b = nullptr;
};

// The part of a body at the compound child index the library reports for a contact or a
// ray hit. Without a usable index only a body of one part can be named; a guess among
// several would name a collider that was not touched.
ColliderSlot* partAt(const BodySlot& body, int childIndex);
// The collider a library object stands for: a static or trigger collider's own slot, or
// the body part at `childIndex`. Null for objects that are not ours.
ColliderSlot* colliderHit(const btCollisionObject* obj, int childIndex);

template <class V>
Vec3 toVec3(const V& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
template <class Q>
Quat toQuat(const Q& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}
template <class V>
V toBt(Vec3 v) {
    return V(v.x, v.y, v.z);
}
template <class Q>
Q toBtQuat(Quat q) {
    return Q(q.x, q.y, q.z, q.w);
}

}  // namespace nw::detail
