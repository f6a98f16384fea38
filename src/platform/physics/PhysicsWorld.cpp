// The physics system over Bullet: registration of colliders, bodies, joints and wheels,
// their placement in the library world, and the fixed step with its pose syncing.
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace nw {

using detail::BodySlot;
using detail::ColliderSlot;
using detail::JointSlot;
using detail::toBt;
using detail::toBtQuat;
using detail::toQuat;
using detail::toVec3;

namespace {

constexpr int kPoolSize = 512;
// A body slower than this (m/s, rad/s) for the library's 2 s goes to sleep.
constexpr float kSleepSpeed = 0.1f, kSleepTurn = 0.1f;
// Colliders placed at once past which the broadphase's tree is rebuilt.
constexpr int kRebalanceAfter = 64;
// Metres a side of the patch of ground whose grouped colliders share a library object.
constexpr float kGroupCell = 48;

btTransform poseOf(Vec3 p, Quat q) {
    return btTransform(toBtQuat<btQuaternion>(q), toBt<btVector3>(p));
}

// World pose of a collider's shape: the object's pose with the scaled centre offset.
btTransform colliderPose(const Collider& c) {
    // The shape already has the scale baked in, so the pose carries only position and rotation;
    // transformPoint applies the scale to the offset.
    const Transform& t = c.transform();
    return poseOf(t.transformPoint(c.center + c.shapeOffset()), t.rotation());
}

// Mirrored objects have negative scale, which makeShape would clamp to almost nothing: a unit box
// at x scale -2 would get a half extent of 0.001 instead of 1.
Vec3 absScale(const Transform& t) {
    Vec3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Climbs from the collider's own object and stops at the nearest Rigidbody. If that one is not
// registered the answer is null; bodies further up are not considered.
Rigidbody* registeredBodyAbove(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().getComponent<Rigidbody>()) return rb->slot() ? rb : nullptr;
    return nullptr;
}

}  // namespace

// ---- lifetime ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    makeLibraryWorld();
}

// Each library object is handed pointers to those made before it, so the order here is fixed.
// Gravity comes from the stored value, so it survives startAfresh.
void PhysicsWorld::makeLibraryWorld() {
    Impl& m = *impl_;
    // The library's default pools hold 4096 contact manifolds and as many collision
    // algorithms (about 4 MiB, all touched at start); a mission has a few hundred pairs at
    // most, and past its pool the library allocates one by one.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    m.config = new btDefaultCollisionConfiguration(pools);
    m.dispatcher = new btCollisionDispatcher(m.config);
    m.broadphase = new btDbvtBroadphase();
    m.solver = new btSequentialImpulseConstraintSolver();
    m.world = new btDiscreteDynamicsWorld(m.dispatcher, m.broadphase, m.solver, m.config);
    m.world->setGravity(toBt<btVector3>(m.gravity));
    // Bullet refreshes the bounds of its active objects itself; static colliders sleep,
    // and the step refreshes one only when its transform moved (beforeStep).
    m.world->setForceUpdateAllAabbs(false);
    // Pairs are handled in the order of their objects, not in the order the broadphase
    // found them: a run then does not hang on the shape of the broadphase's trees.
    m.world->getDispatchInfo().m_deterministicOverlappingPairs = true;
}

// The world does not own its parts and still uses the broadphase and dispatcher while it is
// destroyed, so it goes first and the rest follow in reverse order of creation.
void PhysicsWorld::dropLibraryWorld() {
    Impl& m = *impl_;
    delete m.world;
    delete m.solver;
    delete m.broadphase;
    delete m.dispatcher;
    delete m.config;
}

// Replaces the library world only when nothing is registered and no step is running; otherwise
// returns false and changes nothing. Slots hold raw pointers into the old world, which is why all
// four lists must be empty.
bool PhysicsWorld::startAfresh() {
    Impl& m = *impl_;
    if (m.stepping || !m.colliders.empty() || !m.bodies.empty() || !m.joints.empty() ||
        !m.wheels.empty())
        return false;
    dropLibraryWorld();
    makeLibraryWorld();
    m.triggers.clear();
    m.rebalanceIn = 0;
    m.contacts.clear();
    return true;
}

PhysicsWorld::~PhysicsWorld() {
    Impl& m = *impl_;
    // Joints go before bodies because constraints point at them, and each collider is detached
    // before its shape is deleted. The slot pointers are cleared because the components may
    // outlive this world.
    for (auto& j : m.joints) {
        m.releaseJoint(*j);
        j->joint->slot_ = nullptr;
    }
    for (auto& c : m.colliders) {
        m.detachCollider(*c);
        delete c->shape;
        delete c->mesh;
        c->collider->slot_ = nullptr;
    }
    for (auto& b : m.bodies) {
        m.releaseBody(*b);
        b->rb->slot_ = nullptr;
    }
    for (WheelCollider* w : m.wheels) w->registered_ = false;
    dropLibraryWorld();
}

PhysicsWorld* physicsWorld() {
    return Engine::hasCurrent() ? Engine::current().system<PhysicsWorld>() : nullptr;
}

PhysicsWorld& ensurePhysics(Engine& engine) {
    if (auto* w = engine.system<PhysicsWorld>()) return *w;
    PhysicsWorld& w = engine.addSystem(std::make_unique<PhysicsWorld>());
    w.adoptExisting();
    return w;
}

// Safe to repeat, after each scene load for instance: add returns at once for a component that is
// already registered. The order of the four kinds does not matter, since placement waits for
// reconcile.
void PhysicsWorld::adoptExisting() {
    if (!Engine::hasCurrent()) return;
    Engine& e = Engine::current();
    for (Rigidbody* rb : e.findObjectsOfType<Rigidbody>()) add(*rb);
    for (Collider* c : e.findObjectsOfType<Collider>()) add(*c);
    for (Joint* j : e.findObjectsOfType<Joint>()) add(*j);
    for (WheelCollider* w : e.findObjectsOfType<WheelCollider>()) add(*w);
}

void PhysicsWorld::sceneLoaded(Scene&) {
    adoptExisting();
}

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(Vec3 g) {
    impl_->gravity = g;
    impl_->world->setGravity(toBt<btVector3>(g));
    // Bodies carry BT_DISABLE_WORLD_GRAVITY, so the world's own setting does not reach them.
    // Storing the opposite of useGravity makes beforeStep see a difference and write the new
    // vector.
    for (auto& b : impl_->bodies) b->gravity = !b->rb->useGravity;  // forces a refresh
    impl_->wakeAround(btVector3(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT),
                      btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT));
}

// Counts library objects, not components: a group of many static colliders is one, and every
// placed trigger adds one.
int PhysicsWorld::bodyCount() const {
    return impl_->world->getNumCollisionObjects();
}

// ---- registration ------------------------------------------------------------------------

void PhysicsWorld::add(Collider& c) {
    // Registration only records the collider. Its shape and library object are made by reconcile
    // at the next step, so a collider may be added before the body above it.
    if (c.slot_) return;
    auto s = std::make_unique<ColliderSlot>();
    s->collider = &c;
    // Pairs in the trigger and contact maps are keyed by serial, so a collider that is removed and
    // added again is not taken for its earlier self.
    s->serial = impl_->nextSerial++;
    c.slot_ = s.get();
    impl_->colliders.push_back(std::move(s));
    impl_->ownersDirty = true;
}

void PhysicsWorld::remove(Collider& c) {
    ColliderSlot* s = c.slot_;
    if (!s) return;
    Impl& m = *impl_;
    m.forgetPairs(s->serial);
    // Detach first, because a library object or a compound still points at the shape. The shape
    // then goes before the triangle mesh it reads, and before the heights, which die with the
    // slot.
    m.detachCollider(*s);
    delete s->shape;
    delete s->mesh;
    c.slot_ = nullptr;
    m.colliders.erase(std::find_if(m.colliders.begin(), m.colliders.end(),
                                   [&](const auto& p) { return p.get() == s; }));
}

void PhysicsWorld::add(Rigidbody& rb) {
    if (rb.slot_) return;
    auto b = std::make_unique<BodySlot>();
    b->rb = &rb;
    rb.slot_ = b.get();
    impl_->bodies.push_back(std::move(b));
    // Colliders already placed as static under this object must be looked at again, since they now
    // belong to the body.
    impl_->ownersDirty = true;
}

void PhysicsWorld::remove(Rigidbody& rb) {
    BodySlot* b = rb.slot_;
    if (!b) return;
    Impl& m = *impl_;
    // Its colliders become static (or go with an outer body) at the next reconcile.
    for (ColliderSlot* part : std::vector<ColliderSlot*>(b->parts)) m.detachCollider(*part);
    // Triggers are not among the body's parts, so they are found by their rigidbody pointer.
    // Clearing it also keeps the slots from naming a body that is gone.
    for (auto& c : m.colliders)
        if (c->rigidbody == &rb) {
            m.detachCollider(*c);
            c->rigidbody = nullptr;
        }
    // The component keeps the last velocities, and rebuildBody starts from them if the body is
    // registered again.
    if (b->body) {
        rb.velocity_ = toVec3(b->body->getLinearVelocity());
        rb.angularVelocity_ = toVec3(b->body->getAngularVelocity());
    }
    m.releaseBody(*b);
    rb.slot_ = nullptr;
    m.bodies.erase(std::find_if(m.bodies.begin(), m.bodies.end(),
                                [&](const auto& p) { return p.get() == b; }));
    m.ownersDirty = true;
}

void PhysicsWorld::add(Joint& j) {
    // A broken joint stays out. For others the constraint is made later by reconcile, once the
    // bodies it links exist in the library.
    if (j.slot_ || j.broken_) return;
    auto s = std::make_unique<JointSlot>();
    s->joint = &j;
    j.slot_ = s.get();
    impl_->joints.push_back(std::move(s));
    impl_->ownersDirty = true;
}

void PhysicsWorld::remove(Joint& j) {
    JointSlot* s = j.slot_;
    if (!s) return;
    impl_->releaseJoint(*s);
    j.slot_ = nullptr;
    auto& js = impl_->joints;
    js.erase(std::find_if(js.begin(), js.end(), [&](const auto& p) { return p.get() == s; }));
}

void PhysicsWorld::add(WheelCollider& w) {
    if (w.registered_) return;
    w.registered_ = true;
    impl_->wheels.push_back(&w);
}

void PhysicsWorld::remove(WheelCollider& w) {
    if (!w.registered_) return;
    w.registered_ = false;
    auto& ws = impl_->wheels;
    ws.erase(std::remove(ws.begin(), ws.end(), &w), ws.end());
}

// ---- placement ---------------------------------------------------------------------------

BodySlot* PhysicsWorld::Impl::slotOf(const Rigidbody* rb) const {
    return rb ? rb->slot() : nullptr;
}

void PhysicsWorld::Impl::forgetPairs(uint64_t serial) {
    // The collider may be either half of a key. Erasing yields the next iterator, so the loop must
    // not also advance after a removal.
    for (auto* map : {&triggers, &contacts})
        for (auto it = map->begin(); it != map->end();)
            it = (it->first.first == serial || it->first.second == serial) ? map->erase(it)
                                                                           : std::next(it);
}

// Colliders come first, because placing one marks its body for rebuilding; bodies come next, and
// joints last, because a constraint needs finished library bodies. A trigger may thus be placed
// before its body exists, and rebuildBody then links the two.
void PhysicsWorld::Impl::reconcile() {
    if (ownersDirty) {
        ownersDirty = false;
        int placed = 0;
        for (auto& s : colliders) {
            Rigidbody* rb = registeredBodyAbove(*s->collider);
            // A collider counts as placed when it has its own object, a body or a group. It is
            // placed again only if the body above it has changed.
            bool isPlaced = s->object || s->owner || s->group;
            if (isPlaced && rb == s->rigidbody) continue;
            detachCollider(*s);
            s->rigidbody = rb;
            placeCollider(*s);
            ++placed;
        }
        // The library's tree of objects that stay put grows one object at a time, in the
        // order a scene was built: deep and lopsided, and every ray walks it. It is built
        // anew after a scene's worth, once the library has moved the new objects into it
        // (two steps after they came, one by one).
        if (placed >= kRebalanceAfter) rebalanceIn = 3;
    }
    for (auto& b : bodies) {
        Rigidbody& rb = *b->rb;
        // These are plain fields that game code writes directly, so changes are found by comparing
        // them with the values the library body was built from.
        if (rb.isKinematic != b->kinematic || rb.mass != b->mass ||
            rb.constraints != b->constraints)
            b->rebuild = true;
        if (b->rebuild) rebuildBody(*b);
    }
    // makeJoint leaves the constraint null while a body is not ready, and releaseBody also sets it
    // back to null; either way the joint is tried again at each step.
    for (auto& j : joints)
        if (!j->constraint) makeJoint(*j);
}

// Puts a detached collider into the library world in one of four ways: a trigger gets its own
// ghost object, a collider under a body becomes a part of it, a grouped convex one joins a static
// compound, and the rest get a static body each.
void PhysicsWorld::Impl::placeCollider(ColliderSlot& s) {
    Collider& c = *s.collider;
    if (!s.shape) {
        s.shape = makeShape(c, absScale(c.transform()), s.rigidbody != nullptr, s.mesh, s.heights,
                            s.volume);
        // With no usable shape, such as a mesh without one valid triangle, the slot stays unplaced
        // and is tried again whenever the owners are next looked at.
        if (!s.shape) return;
    }
    s.placedVersion = c.transform().worldVersion();
    if (c.isTrigger) {
        auto* obj = new btCollisionObject();
        obj->setCollisionShape(s.shape);
        obj->setCollisionFlags(obj->getCollisionFlags() |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips a pair when neither object is active, so a trigger that slept would miss a
        // sleeping body inside it.
        obj->setActivationState(DISABLE_DEACTIVATION);
        obj->setWorldTransform(colliderPose(c));
        obj->setUserIndex(detail::kGhostSlot);
        obj->setUserPointer(&s);
        // A trigger without a body looks only for dynamic and kinematic bodies; one that moves
        // with a body also reports static colliders.
        int mask = kGroupDynamic | kGroupKinematic | (s.rigidbody ? kGroupStatic : 0);
        world->addCollisionObject(obj, kGroupTrigger, mask);
        s.ghost = true;
        s.object = obj;
        // A trigger should not report the body it rides on. If that body has no library object
        // yet, rebuildBody sets this later.
        if (BodySlot* b = slotOf(s.rigidbody); b && b->body)
            obj->setIgnoreCollisionCheck(b->body, true);
        return;
    }
    // No library object is made here: the rebuild later in reconcile puts the shape into the
    // body's compound and sets its child index.
    if (BodySlot* b = slotOf(s.rigidbody)) {
        s.owner = b;
        b->parts.push_back(&s);
        b->rebuild = true;
        return;
    }
    // Only convex shapes are grouped. Height fields, static meshes and very large boxes are not
    // convex here: a box 120 m wide has a half extent of 60, above kLargeBox, and is built from
    // triangles.
    if (c.grouped && s.shape->isConvex()) {
        joinGroup(s);
        return;
    }
    // Zero mass makes the body static in Bullet. There is no motion state, so the pose is set
    // directly.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape);
    info.m_friction = c.friction;
    info.m_restitution = c.bounciness;
    auto* body = new btRigidBody(info);
    body->setWorldTransform(colliderPose(c));
    body->setUserIndex(detail::kStaticSlot);
    body->setUserPointer(&s);
    world->addRigidBody(body, kGroupStatic, kGroupDynamic | kGroupKinematic | kGroupTrigger);
    s.object = body;
    wakeAround(*body);  // a sleeping body never answers a new static shape in its way
}

// Uses the object's present shape and pose, so call it before moving or removing the object to
// wake what rests on it, and after moving it to wake what it now touches.
void PhysicsWorld::Impl::wakeAround(const btCollisionObject& obj) {
    btVector3 lo, hi;
    obj.getCollisionShape()->getAabb(obj.getWorldTransform(), lo, hi);
    wakeAround(lo, hi);
}

void PhysicsWorld::Impl::wakeAround(const btVector3& lo, const btVector3& hi) {
    // Resting bodies may sit a little off the surface, so the box grows by 0.1 m each way: with a
    // top at 1.0, a sleeper whose bounds start at 1.05 wakes and one at 1.2 sleeps on.
    const btVector3 pad(0.1f, 0.1f, 0.1f);
    for (auto& b : bodies) {
        btRigidBody* body = b->body;
        if (!body || body->getActivationState() != ISLAND_SLEEPING) continue;
        btVector3 blo, bhi;
        body->getAabb(blo, bhi);
        if (TestAabbAgainstAabb2(lo - pad, hi + pad, blo, bhi)) body->activate();
    }
}

void PhysicsWorld::Impl::joinGroup(ColliderSlot& s) {
    const Collider& c = *s.collider;
    const Vec3 at = c.transform().position();
    // Floor keeps the patches equal across zero: x = 10 gives 0 and x = -10 gives -1, where
    // truncation would put both in one double patch. Friction and bounce are in the key because a
    // library object has only one of each.
    const auto key =
        std::make_tuple(static_cast<int>(std::floor(at.x / kGroupCell)),
                        static_cast<int>(std::floor(at.z / kGroupCell)), c.friction, c.bounciness);
    auto& g = groups[key];
    const bool fresh = !g;
    if (fresh) {
        g = std::make_unique<detail::StaticGroup>();
        g->compound = new btCompoundShape();
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, g->compound);
        info.m_friction = c.friction;
        info.m_restitution = c.bounciness;
        g->object = new btRigidBody(info);
        g->object->setUserIndex(detail::kGroupSlot);
        g->object->setUserPointer(g.get());
    }
    s.group = g.get();
    // The parts list and the compound's children must stay in the same order, since a child index
    // from the library is used to find the slot.
    s.childIndex = static_cast<int>(g->parts.size());
    // The group's object stays at the identity pose, so a child's transform is its world pose.
    g->compound->addChildShape(colliderPose(c), s.shape);
    g->parts.push_back(&s);
    // A new group enters the world only once it has a child, so its first bounds are real. An
    // existing one is static, and the library does not refresh its bounds by itself.
    if (fresh)
        world->addRigidBody(g->object, kGroupStatic,
                            kGroupDynamic | kGroupKinematic | kGroupTrigger);
    else
        world->updateSingleAabb(g->object);
    btVector3 lo, hi;
    s.shape->getAabb(colliderPose(c), lo, hi);
    wakeAround(lo, hi);
}

void PhysicsWorld::Impl::leaveGroup(ColliderSlot& s) {
    detail::StaticGroup* g = s.group;
    const int i = s.childIndex;
    btVector3 lo, hi;
    // Taken from the child's stored transform, not the collider's, which may have moved already;
    // the bodies to wake are at the old place.
    s.shape->getAabb(g->compound->getChildTransform(i), lo, hi);
    wakeAround(lo, hi);
    // The library moves its last child into the freed place; the parts follow it.
    g->compound->removeChildShapeByIndex(i);
    // Removing a child does not shrink the compound's bounds, so they are worked out again.
    g->compound->recalculateLocalAabb();
    ColliderSlot* last = g->parts.back();
    g->parts.pop_back();
    // With parts A, B, C, removing A puts C at index 0 and leaves C, B. If the removed part was
    // itself the last, popping it was enough.
    if (last != &s) {
        g->parts[static_cast<size_t>(i)] = last;
        last->childIndex = i;
    }
    s.group = nullptr;
    s.childIndex = -1;
    if (!g->parts.empty()) {
        world->updateSingleAabb(g->object);
        return;
    }
    world->removeRigidBody(g->object);
    delete g->object;
    delete g->compound;
    // Searched by pointer because the key cannot be rebuilt from the collider: its position or
    // friction may have changed since it joined.
    for (auto it = groups.begin(); it != groups.end(); ++it)
        if (it->second.get() == g) {
            groups.erase(it);
            break;
        }
}

// Undoes whichever placement the slot has and does nothing for an unplaced one. The shape is kept,
// for the caller to delete or to place again.
void PhysicsWorld::Impl::detachCollider(ColliderSlot& s) {
    if (s.group) leaveGroup(s);
    if (s.object) {
        // What rested on it falls (a trigger holds nothing up).
        if (!s.ghost) wakeAround(*s.object);
        world->removeCollisionObject(s.object);
        delete s.object;
        s.object = nullptr;
        s.ghost = false;
    }
    if (BodySlot* b = s.owner) {
        b->parts.erase(std::remove(b->parts.begin(), b->parts.end(), &s), b->parts.end());
        s.owner = nullptr;
        s.childIndex = -1;
        rebuildBody(*b);  // now, so the compound never holds a shape about to go
    }
}

// Builds a fresh compound from the parts, then creates the library body or refits the existing
// one. The btRigidBody itself is kept across rebuilds, so joints that hold its address stay valid.
void PhysicsWorld::Impl::rebuildBody(BodySlot& b) {
    b.rebuild = false;
    Rigidbody& rb = *b.rb;
    Transform& t = rb.transform();
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    Quat inv = rot.inverse();

    auto* compound = new btCompoundShape();
    Vec3 centre;
    float volume = 0;
    std::vector<std::pair<Vec3, Quat>> local;
    for (ColliderSlot* part : b.parts) {
        const Collider& c = *part->collider;
        // Each part is expressed in the body's frame by rotation and translation only, because
        // scale is already in the positions and shapes.
        Vec3 p = inv * (c.transform().transformPoint(c.center) - pos);
        local.push_back({p, inv * c.transform().rotation()});
        // Parts weigh by volume: a volume of 1 at x = 0 and one of 3 at x = 4 put the centre at 12
        // / 4 = 3. The small floor avoids dividing by zero when volumes are zero.
        centre += p * std::max(part->volume, 1e-6f);
        volume += std::max(part->volume, 1e-6f);
    }
    b.com = rb.customCenterOfMass_ ? rb.centerOfMass_ : volume > 0 ? centre / volume : Vec3{};
    rb.centerOfMass_ = b.com;
    float friction = 0, restitution = 0;
    for (size_t i = 0; i < b.parts.size(); ++i) {
        // Bullet takes a body's origin as its centre of mass, so every child is shifted back by
        // it.
        compound->addChildShape(poseOf(local[i].first - b.com, local[i].second), b.parts[i]->shape);
        b.parts[i]->childIndex = static_cast<int>(i);
        friction = std::max(friction, b.parts[i]->collider->friction);
        restitution = std::max(restitution, b.parts[i]->collider->bounciness);
    }
    if (b.parts.empty()) friction = 0.6f;

    b.kinematic = rb.isKinematic;
    b.mass = rb.mass;
    b.constraints = rb.constraints;
    // Kinematic bodies need zero mass. The floor for the others matters because zero would make
    // the library treat them as static.
    float mass = b.kinematic ? 0.0f : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
        // An empty compound has no size to derive inertia from, so a plain value stands in: 10 kg
        // gives 1 on each axis.
        if (b.parts.empty())
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        else
            compound->calculateLocalInertia(mass, inertia);
    }

    btVector3 v = toBt<btVector3>(rb.velocity_), w = toBt<btVector3>(rb.angularVelocity_);
    // The live body's velocities are newer than the component's, so a rebuild in mid-motion does
    // not stop it.
    if (b.body) {
        v = b.body->getLinearVelocity();
        w = b.body->getAngularVelocity();
        wakeAround(*b.body);
        // The body leaves the world while its shape, mass and kinematic flag change, because its
        // collision group and mask are fixed when it is added.
        world->removeRigidBody(b.body);
        b.body->setCollisionShape(compound);
        b.body->setMassProps(mass, inertia);
        b.body->updateInertiaTensor();
    } else {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound, inertia);
        b.body = new btRigidBody(info);
        b.body->setUserIndex(detail::kBodySlot);
        b.body->setUserPointer(&b);
    }
    // Deleted only now that the body uses the new compound. On a first build the old one is null,
    // which delete accepts.
    delete b.compound;
    b.compound = compound;
    btRigidBody* body = b.body;
    body->setFriction(friction);
    body->setRestitution(restitution);
    // Drag is applied by beforeStep, so the library's damping is off to avoid slowing the body
    // twice.
    body->setDamping(0, 0);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(b.kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
    // Kinematic bodies follow their transforms every step and never sleep.
    body->forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body->setDeactivationTime(0);
    body->setSleepingThresholds(kSleepSpeed, kSleepTurn);
    unsigned k = b.constraints;
    body->setLinearFactor(btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1,
                                    k & FreezePositionZ ? 0 : 1));
    body->setAngularFactor(btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1,
                                     k & FreezeRotationZ ? 0 : 1));
    // The library pose is that of the centre of mass. With the object at y = 2 and a centre at
    // -0.5, the library body sits at 1.5, and afterStep takes the offset off again to get 2.
    btTransform pose = poseOf(pos + rot * b.com, rot);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    b.lastKinematicPos = pos;
    int group = b.kinematic ? kGroupKinematic : kGroupDynamic;
    // A body without parts collides with nothing. A kinematic one meets dynamic bodies and
    // triggers, but not static colliders or other kinematic bodies.
    int mask = b.parts.empty() ? 0 : b.kinematic ? kGroupDynamic | kGroupTrigger : kGroupAll;
    world->addRigidBody(body, group, mask);
    body->setLinearVelocity(b.kinematic ? btVector3(0, 0, 0) : v);
    body->setAngularVelocity(b.kinematic ? btVector3(0, 0, 0) : w);
    b.gravity = rb.useGravity;
    body->setGravity(rb.useGravity ? toBt<btVector3>(gravity) : btVector3(0, 0, 0));
    // Marks the present pose as known, so beforeStep does not take it for a move by game code.
    b.writtenVersion = t.worldVersion();
    for (auto& c : colliders)
        if (c->ghost && c->rigidbody == &rb) c->object->setIgnoreCollisionCheck(body, true);
}

void PhysicsWorld::Impl::releaseBody(BodySlot& b) {
    // Constraints point at the body about to be deleted, so they go first. The joints stay
    // registered.
    for (auto& j : joints)
        if (j->a == b.body || j->b == b.body) releaseJoint(*j);
    if (b.body) {
        wakeAround(*b.body);
        world->removeRigidBody(b.body);
        delete b.body;
        b.body = nullptr;
    }
    delete b.compound;
    b.compound = nullptr;
}

void PhysicsWorld::Impl::makeJoint(JointSlot& s) {
    Joint& j = *s.joint;
    auto* own = j.getComponent<Rigidbody>();
    BodySlot* a = slotOf(own);
    if (!a || !a->body) return;
    BodySlot* b = nullptr;
    // A connected body that is not ready makes the joint wait. With none set, the joint holds to
    // the world through Bullet's fixed body.
    if (j.connectedBody) {
        b = slotOf(j.connectedBody.get());
        if (!b || !b->body) return;
    }
    btRigidBody& bodyA = *a->body;
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    btTransform worldB = b ? b->body->getWorldTransform() : btTransform::getIdentity();
    Vec3 anchorWorld = j.transform().transformPoint(j.anchor);
    btTransform frameWorld = poseOf(anchorWorld, j.transform().rotation());
    // Both frames describe the same world anchor, so the joint starts without strain in the
    // present pose. With A at x = 1, B at x = 7 and the anchor at x = 3, the offsets are 2 and -4.
    btTransform frameA = bodyA.getWorldTransform().inverse() * frameWorld;
    btTransform frameB = worldB.inverse() * frameWorld;
    btTypedConstraint* c = nullptr;
    if (dynamic_cast<HingeJoint*>(&j)) {
        Vec3 axisWorld = j.transform().transformDirection(j.axis).normalized();
        btVector3 axisA =
            bodyA.getWorldTransform().getBasis().inverse() * toBt<btVector3>(axisWorld);
        btVector3 axisB = worldB.getBasis().inverse() * toBt<btVector3>(axisWorld);
        c = new btHingeConstraint(bodyA, bodyB, frameA.getOrigin(), frameB.getOrigin(), axisA,
                                  axisB);
    } else {
        c = new btFixedConstraint(bodyA, bodyB, frameA, frameB);
    }
    // The library compares impulses, so the force is multiplied by the step: 1000 N at 0.02 s
    // gives 20 N s. An infinite force leaves the library's own threshold in place.
    if (std::isfinite(j.breakForce))
        c->setBreakingImpulseThreshold(std::max(0.0f, j.breakForce) *
                                       Engine::current().fixedDeltaTime());
    // True keeps the two linked bodies from colliding with each other.
    world->addConstraint(c, true);
    bodyA.activate();
    bodyB.activate();
    s.constraint = c;
    s.a = &bodyA;
    s.b = b ? b->body : nullptr;
}

void PhysicsWorld::Impl::releaseJoint(JointSlot& s) {
    if (!s.constraint) return;
    // A body that slept while the joint held it must wake to fall or swing free.
    if (s.a) s.a->activate();
    if (s.b) s.b->activate();
    world->removeConstraint(s.constraint);
    delete s.constraint;
    s.constraint = nullptr;
    s.a = s.b = nullptr;
}

// ---- the step ----------------------------------------------------------------------------

void PhysicsWorld::fixedStep(float dt) {
    Impl& m = *impl_;
    m.beforeStep(dt);
    m.stepping = true;
    // Zero substeps makes Bullet advance exactly once by dt, without its own time accumulator.
    m.world->stepSimulation(dt, 0, dt);
    m.stepping = false;
    // A value of 3 set during reconcile drops to 2 after this step and reaches 0 after the third,
    // when the trees are rebuilt.
    if (m.rebalanceIn > 0 && --m.rebalanceIn == 0) {
        static_cast<btDbvtBroadphase*>(m.broadphase)->m_sets[1].optimizeTopDown();
        // So are the groups' own trees, grown a collider at a time as well.
        for (auto& [key, g] : m.groups)
            if (btDbvt* tree = g->compound->getDynamicAabbTree()) tree->optimizeTopDown();
    }
    // Transforms are updated before events go out, so handlers see the poses this step produced.
    m.afterStep(dt);
    m.deliverEvents();
}

void PhysicsWorld::Impl::beforeStep(float dt) {
    reconcile();
    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        Rigidbody& rb = *b.rb;
        if (!b.body) continue;
        btRigidBody& body = *b.body;
        if (rb.useGravity != b.gravity) {
            b.gravity = rb.useGravity;
            body.setGravity(rb.useGravity ? toBt<btVector3>(gravity) : btVector3(0, 0, 0));
            body.activate();
        }
        Transform& t = rb.transform();
        // A requested move goes through the transform and before the version is read, so below it
        // becomes motion for a kinematic body and a teleport for a dynamic one.
        if (rb.moveTo_ || rb.turnTo_) {
            if (rb.moveTo_) t.setPosition(rb.movePosition_);
            if (rb.turnTo_) t.setRotation(rb.moveRotation_);
            rb.moveTo_ = rb.turnTo_ = false;
        }
        uint64_t version = t.worldVersion();
        if (b.kinematic) {
            Vec3 pos = t.position();
            // Kept for collision speeds: 0.1 m in a 0.02 s step is 5 m/s.
            b.preVelocity = (pos - b.lastKinematicPos) / dt;
            b.lastKinematicPos = pos;
            // Only the world transform is set. Bullet derives a kinematic body's velocity from the
            // gap to its previous pose, which lets it push and carry others.
            body.setWorldTransform(poseOf(pos + t.rotation() * b.com, t.rotation()));
            b.writtenVersion = version;
            continue;
        }
        if (version != b.writtenVersion) {  // moved by code: teleport
            btTransform pose = poseOf(t.position() + t.rotation() * b.com, t.rotation());
            wakeAround(body);  // what rested on it, where it was
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            body.activate();
            b.writtenVersion = version;
        }
    }
    for (auto& s : colliders) {
        if (s->group) {
            const uint64_t version = s->collider->transform().worldVersion();
            if (version == s->placedVersion) continue;
            s->placedVersion = version;
            // Leaving and joining again wakes bodies at both places and picks the right group if
            // the collider crossed into another patch.
            leaveGroup(*s);
            joinGroup(*s);
            continue;
        }
        // Parts of a body have no object of their own and move with its compound.
        if (!s->object) continue;
        const Transform& t = s->collider->transform();
        uint64_t version = t.worldVersion();
        // A trigger on a body is placed again every step, whatever its version; others only when
        // their transform changed.
        if (version == s->placedVersion && !(s->ghost && s->rigidbody)) continue;
        s->placedVersion = version;
        if (!s->ghost) wakeAround(*s->object);
        s->object->setWorldTransform(colliderPose(*s->collider));
        world->updateSingleAabb(s->object);
        if (!s->ghost) wakeAround(*s->object);
    }
    // Each wheel's body once a step: the look-up climbs the hierarchy by type.
    wheelBodies.clear();
    for (WheelCollider* w : wheels) wheelBodies.push_back(w->attachedRigidbody());
    for (size_t i = 0; i < wheels.size(); ++i) {
        Rigidbody* rb = wheelBodies[i];
        BodySlot* b = slotOf(rb);
        if (!b || !b->body || b->kinematic) continue;
        // Counts the wheels on the same body, itself included: each wheel of a four-wheeled car is
        // passed 4.
        int n = static_cast<int>(std::count(wheelBodies.begin(), wheelBodies.end(), rb));
        wheels[i]->simulate(dt, n, rb);
    }
    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        Rigidbody& rb = *b.rb;
        if (!b.body || b.kinematic) {
            // Forces do not move a kinematic body, nor wait to move it once it is dynamic.
            rb.impulse_ = rb.angularImpulse_ = rb.deltaV_ = rb.deltaW_ = Vec3{};
            continue;
        }
        btRigidBody& body = *b.body;
        const Vec3 none{};
        // Only a pending change wakes the body; without this test nothing could stay asleep.
        if (!(rb.impulse_ == none && rb.angularImpulse_ == none && rb.deltaV_ == none &&
              rb.deltaW_ == none))
            body.activate();
        // Impulses are divided by mass and velocity changes are not: 600 N s on 1200 kg adds 0.5
        // m/s. The pending sums are cleared once used, so each counts for one step.
        btVector3 v = body.getLinearVelocity() + toBt<btVector3>(rb.deltaV_) +
                      toBt<btVector3>(rb.impulse_) * body.getInvMass();
        btVector3 w = body.getAngularVelocity() + toBt<btVector3>(rb.deltaW_) +
                      body.getInvInertiaTensorWorld() * toBt<btVector3>(rb.angularImpulse_);
        rb.impulse_ = rb.angularImpulse_ = rb.deltaV_ = rb.deltaW_ = Vec3{};
        v = v * body.getLinearFactor();
        w = w * body.getAngularFactor();
        // Dividing slows the body without ever reversing it, however large the drag: 0.5 at 0.02 s
        // gives 1 / 1.01, about 0.99. Negative drag counts as zero.
        v *= 1.0f / (1.0f + std::max(0.0f, rb.drag) * dt);
        w *= 1.0f / (1.0f + std::max(0.0f, rb.angularDrag) * dt);
        // Shortens the turn rate but keeps its axis: 14 rad/s under a limit of 7 is halved. A
        // limit of zero or less means none.
        if (rb.maxAngularVelocity > 0 && w.length() > rb.maxAngularVelocity)
            w *= rb.maxAngularVelocity / w.length();
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
        // Recorded before the solver runs, because afterwards a collision has already changed the
        // speeds.
        b.preVelocity = toVec3(v);
        b.preAngular = toVec3(w);
    }
}

void PhysicsWorld::Impl::afterStep(float) {
    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        // A sleeping body has not moved.
        if (!b.body || b.kinematic || !b.body->isActive()) continue;
        const btTransform& pose = b.body->getWorldTransform();
        Quat rot = toQuat(pose.getRotation()).normalized();
        // Takes the centre of mass offset back off, the reverse of what rebuildBody and beforeStep
        // add.
        Vec3 pos = toVec3(pose.getOrigin()) - rot * b.com;
        Transform& t = b.rb->transform();
        t.setPositionAndRotation(pos, rot);
        // Read after our own write, or the next beforeStep would treat every simulated movement as
        // a teleport.
        b.writtenVersion = t.worldVersion();
    }
}

}  // namespace nw
