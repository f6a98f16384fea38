// Ray casts and sphere overlaps against the library world, mapped back to our colliders.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace nw {

using detail::BodySlot;
using detail::ColliderSlot;
using detail::toBt;
using detail::toVec3;

namespace {

// Keeps the nearest ray hit together with the compound child it struck; colliderHit needs both to
// find the collider.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, const btCollisionObject* skip)
        : ClosestRayResultCallback(from, to), skip_(skip) {
        // The library's default ray test against convex shapes is approximate and misses or
        // lands centimetres off on large boxes (a 2 km ground plane): wheels need exact hits.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Dropping the object here, before its shape is tested, lets the ray go on to whatever
        // lies behind it.
        if (skip_ && proxy->m_clientObject == skip_) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // The compound's child that was hit rides in the triangle index.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (r.m_collisionObject->getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
            child = -1;
        // The library reports a hit only when it is no farther than the one already held, so
        // `child` stays matched to the hit the base class keeps.
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    const btCollisionObject* skip_;
    int child = -1;
};

// The same bookkeeping as ClosestRay for a swept shape, whose results arrive in a different
// library type.
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweep(const btVector3& from, const btVector3& to, const btCollisionObject* skip)
        : ClosestConvexResultCallback(from, to), skip_(skip) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (skip_ && proxy->m_clientObject == skip_) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // For a mesh the same field holds a triangle number, which must not be taken for a child
        // index, so it is kept for compounds only.
        if (r.m_hitCollisionObject->getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
            child = -1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    const btCollisionObject* skip_;
    int child = -1;
};

// Gathers the colliders touching a probe object, each listed once however many contact points it
// has.
struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    explicit SphereOverlap(const btCollisionObject* probe) : probe_(probe) {}
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // The library may hand the two sides over in either order.
        auto top = [](const btCollisionObjectWrapper* w) {
            while (w->m_parent) w = w->m_parent;
            // Child shapes come wrapped inside their parent's wrapper, so the climb ends at the
            // whole object, which can be compared with the probe.
            return w->getCollisionObject();
        };
        bool firstIsProbe = top(w0) == probe_;
        const btCollisionObject* other = firstIsProbe ? top(w1) : top(w0);
        // The index passed on must belong to the side that is not the probe; with the wrong one a
        // compound would resolve to another of its parts.
        if (ColliderSlot* s = detail::colliderHit(other, firstIsProbe ? index1 : index0))
            if (std::find(found.begin(), found.end(), s->collider) == found.end())
                found.push_back(s->collider);
        return 0;
    }
    const btCollisionObject* probe_;
    std::vector<Collider*> found;
};

}  // namespace

// Returns false for a zero direction, a distance that is not positive, a miss, or a hit that maps
// to no collider. In each case `hit` is left cleared, so no result from an earlier call survives.
bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           bool hitTriggers, const Rigidbody* ignore) const {
    hit = RaycastHit{};
    Vec3 dir = direction.normalized();
    // Written as a negation so that a NaN distance is refused too.
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    impl_->reconcile();
    // The library needs a finite end point, so an endless ray stops after 100,000 units.
    float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    btVector3 from = toBt<btVector3>(origin), to = toBt<btVector3>(origin + dir * reach);
    const btCollisionObject* skip = nullptr;
    // An ignored body that is not in the world leaves `skip` null, and then nothing is skipped.
    if (ignore && ignore->slot()) skip = ignore->slot()->body;
    ClosestRay cb(from, to, skip);
    // The ray passes as a dynamic object: the library keeps a candidate only if the candidate's
    // mask accepts that group and the mask below accepts the candidate's group.
    cb.m_collisionFilterGroup = kGroupDynamic;
    cb.m_collisionFilterMask = hitTriggers ? kGroupAll : (kGroupAll & ~kGroupTrigger);
    impl_->world->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    ColliderSlot* s = detail::colliderHit(cb.m_collisionObject, cb.child);
    if (!s) return false;
    hit.collider = s->collider;
    hit.rigidbody = s->rigidbody;
    hit.point = toVec3(cb.m_hitPointWorld);
    hit.normal = toVec3(cb.m_hitNormalWorld).normalized();
    // The fraction is a share of the whole ray: 0.25 of a reach of 40 is a distance of 10.
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * reach;
    return true;
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                              RaycastHit& hit, bool hitTriggers, const Rigidbody* ignore) const {
    hit = RaycastHit{};
    Vec3 dir = direction.normalized();
    // Unlike raycast, an infinite distance is refused here rather than shortened.
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0) || !std::isfinite(maxDistance)) return false;
    impl_->reconcile();
    // A zero or negative radius becomes a tiny sphere, which makes the sweep close to a plain ray.
    btSphereShape shape(std::max(radius, 1e-4f));
    btTransform from(btQuaternion::getIdentity(), toBt<btVector3>(origin));
    btTransform to(btQuaternion::getIdentity(), toBt<btVector3>(origin + dir * maxDistance));
    const btCollisionObject* skip = nullptr;
    if (ignore && ignore->slot()) skip = ignore->slot()->body;
    ClosestSweep cb(from.getOrigin(), to.getOrigin(), skip);
    cb.m_collisionFilterGroup = kGroupDynamic;
    cb.m_collisionFilterMask = hitTriggers ? kGroupAll : (kGroupAll & ~kGroupTrigger);
    impl_->world->convexSweepTest(&shape, from, to, cb);
    if (!cb.hasHit()) return false;
    ColliderSlot* s = detail::colliderHit(cb.m_hitCollisionObject, cb.child);
    if (!s) return false;
    hit.collider = s->collider;
    hit.rigidbody = s->rigidbody;
    // This is where the surfaces meet; the sphere's centre at that moment is origin + dir *
    // distance.
    hit.point = toVec3(cb.m_hitPointWorld);
    hit.normal = toVec3(cb.m_hitNormalWorld).normalized();
    // How far the sphere's centre travelled before touching.
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * maxDistance;
    return true;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 centre, float radius,
                                                   bool hitTriggers) const {
    impl_->reconcile();
    btSphereShape shape(std::max(radius, 1e-4f));
    // The probe is never added to the world; it lives only for this call, as does the shape it
    // points to, so nothing needs removing afterwards.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt<btVector3>(centre)));
    SphereOverlap cb(&probe);
    cb.m_collisionFilterGroup = kGroupDynamic;
    cb.m_collisionFilterMask = hitTriggers ? kGroupAll : (kGroupAll & ~kGroupTrigger);
    impl_->world->contactTest(&probe, cb);
    // The colliders come in the order the library reported them, not by distance, and as plain
    // pointers that do not keep them alive.
    return cb.found;
}

// Null when nothing was hit, so callers must check it before use.
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

namespace Physics {

bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, bool hitTriggers) {
    PhysicsWorld* w = physicsWorld();
    // Clearing `hit` makes a call without a world look just like a miss.
    if (!w) {
        hit = RaycastHit{};
        return false;
    }
    return w->raycast(origin, direction, maxDistance, hit, hitTriggers);
}

// For callers who need only yes or no; the hit is thrown away and triggers are skipped.
bool raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    RaycastHit hit;
    return raycast(origin, direction, maxDistance, hit);
}

bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                const Rigidbody* ignore) {
    PhysicsWorld* w = physicsWorld();
    if (!w) {
        hit = RaycastHit{};
        return false;
    }
    // The fixed false leaves triggers out of the sweep.
    return w->sphereCast(origin, radius, direction, maxDistance, hit, false, ignore);
}

std::vector<Collider*> overlapSphere(Vec3 centre, float radius, bool hitTriggers) {
    PhysicsWorld* w = physicsWorld();
    return w ? w->overlapSphere(centre, radius, hitTriggers) : std::vector<Collider*>{};
}

// Without a world this still answers with the usual 9.81 downward, so callers need no special
// case.
Vec3 gravity() {
    PhysicsWorld* w = physicsWorld();
    return w ? w->gravity() : Vec3{0, -9.81f, 0};
}

// Without a world the value is dropped, and gravity() goes on returning its default.
void setGravity(Vec3 g) {
    if (PhysicsWorld* w = physicsWorld()) w->setGravity(g);
}

}  // namespace Physics
}  // namespace nw
