// The physics system: a Bullet world stepped once per fixed step, with its trigger,
// collision and joint-break callbacks delivered right after the step. Components
// register themselves while enabled on an active object; the world picks up those that
// woke before it was added.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/physics/PhysicsTypes.h"

namespace nw {

class Engine;
class Joint;
class WheelCollider;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void fixedStep(float dt) override;
    void sceneLoaded(Scene&) override;

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, bool hitTriggers,
                 const Rigidbody* ignore = nullptr) const;
    bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                    bool hitTriggers, const Rigidbody* ignore = nullptr) const;
    std::vector<Collider*> overlapSphere(Vec3 centre, float radius, bool hitTriggers) const;

    int bodyCount() const;
    // With nothing left in it (between two scenes), makes the library's world anew, so that a
    // scene's physics runs the same whatever ran before it: the broadphase's tree and the
    // contact pools otherwise remember earlier scenes. False, and nothing changed, otherwise.
    bool startAfresh();

    // Registration, called by the components themselves.
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& rb);
    void remove(Rigidbody& rb);
    void add(Joint& j);
    void remove(Joint& j);
    void add(WheelCollider& w);
    void remove(WheelCollider& w);

    // Registers the live components that woke before this world was added.
    void adoptExisting();

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    void makeLibraryWorld();
    void dropLibraryWorld();

    std::unique_ptr<Impl> impl_;
};

// The running engine's world, or null when the engine has none.
PhysicsWorld* physicsWorld();
// Adds the physics system to an engine once and returns it.
PhysicsWorld& ensurePhysics(Engine& engine);

}  // namespace nw
