// The world's private state, shared by the files that implement it. Library types are
// only named (pointers), so this stays free of library headers.
#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsSlots.h"
#include "platform/physics/PhysicsWorld.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btVector3;

namespace nw {

// Broadphase groups: triggers never touch static geometry or other triggers.
enum CollisionGroup : int {
    kGroupDynamic = 1,
    kGroupStatic = 2,
    kGroupKinematic = 4,
    kGroupTrigger = 64,
    kGroupAll = -1,
};

struct PairState {
    Ref<Collider> a, b;
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration* config = nullptr;
    btCollisionDispatcher* dispatcher = nullptr;
    btBroadphaseInterface* broadphase = nullptr;
    btSequentialImpulseConstraintSolver* solver = nullptr;
    btDiscreteDynamicsWorld* world = nullptr;
    Vec3 gravity{0, -9.81f, 0};

    std::vector<std::unique_ptr<detail::ColliderSlot>> colliders;
    std::vector<std::unique_ptr<detail::BodySlot>> bodies;
    std::vector<std::unique_ptr<detail::JointSlot>> joints;
    // Grouped static colliders by patch of ground (x, z), friction and bounce.
    std::map<std::tuple<int, int, float, float>, std::unique_ptr<detail::StaticGroup>> groups;
    std::vector<WheelCollider*> wheels;
    std::vector<Rigidbody*> wheelBodies;  // parallel to wheels during a step
    uint64_t nextSerial = 1;
    bool ownersDirty = false;
    bool stepping = false;
    int rebalanceIn = 0;  // steps until the tree of still objects is rebuilt (0: not due)

    // Overlaps and contacts of the last step, keyed by the two collider serials.
    std::map<std::pair<uint64_t, uint64_t>, PairState> triggers;
    std::map<std::pair<uint64_t, uint64_t>, PairState> contacts;

    // Placement of colliders and bodies in the library world.
    void reconcile();
    void placeCollider(detail::ColliderSlot& s);
    void detachCollider(detail::ColliderSlot& s);
    void joinGroup(detail::ColliderSlot& s);
    void leaveGroup(detail::ColliderSlot& s);
    void rebuildBody(detail::BodySlot& b);
    void releaseBody(detail::BodySlot& b);
    void makeJoint(detail::JointSlot& j);
    void releaseJoint(detail::JointSlot& j);
    detail::BodySlot* slotOf(const Rigidbody* rb) const;
    void forgetPairs(uint64_t serial);
    // Wakes the sleeping bodies whose bounds touch the box or the object's bounds: what rests
    // on something that moves or goes, or stands where something new appears.
    void wakeAround(const btVector3& lo, const btVector3& hi);
    void wakeAround(const btCollisionObject& obj);

    // The step.
    void beforeStep(float dt);
    void afterStep(float dt);
    void deliverEvents();
};

// Builds the library shape of a collider at the given absolute scale (null if empty).
btCollisionShape* makeShape(const Collider& c, Vec3 scale, bool dynamic, btTriangleMesh*& mesh,
                            std::vector<float>& heights, float& volume);

}  // namespace nw
