// After each step: which triggers overlap what and which colliders touch, read from the
// library's contact manifolds, diffed with the step before; then the callbacks in their
// order (trigger enter, stay, exit; collision enter; joint break).
#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace nw {

using detail::BodySlot;
using detail::ColliderSlot;
using detail::toVec3;

namespace {

// A new contact starts only when the shapes are this close; it lasts while any point remains.
constexpr float kTouch = 0.01f;

// Velocity of the collider's body at a world point: linear plus the spin's share at that distance
// from the centre of mass. It reads the stored preVelocity and preAngular because resolving the
// contact may already have changed the body's current ones. A collider without a body counts as
// still.
Vec3 velocityAt(const ColliderSlot& s, Vec3 point) {
    BodySlot* b = s.rigidbody ? s.rigidbody->slot() : nullptr;
    if (!b || !b->body) return {};
    Vec3 com = toVec3(b->body->getCenterOfMassPosition());
    return b->preVelocity + cross(b->preAngular, point - com);
}

// False once the collider is destroyed or has left the world, which an earlier callback may have
// caused.
bool live(const Ref<Collider>& c) {
    return c && c->slot();
}

// Calls `fn` on the enabled behaviours of the collider's object and, if different, of its
// rigidbody's object.
template <class F>
void deliverTo(Collider& self, F fn) {
    std::vector<GameObject*> targets{&self.gameObject()};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        targets.push_back(&rb->gameObject());
    for (GameObject* obj : targets) {
        // The behaviours are copied into weak-checked references first, since a callback may add
        // or destroy components while the list is being walked.
        std::vector<Ref<Behaviour>> bs;
        for (const auto& c : obj->components())
            if (auto* b = detail::componentAs<Behaviour>(c.get())) bs.emplace_back(b);
        for (auto& b : bs)
            if (b && b->isActiveAndEnabled()) fn(*b);
    }
}

// One new touch seen from both sides, filled point by point while the manifolds are read.
struct NewContact {
    PairState pair;
    Collision forA, forB;
};

}  // namespace

// Works in three stages: read all manifolds into local maps, store the new state, then run
// callbacks. No callback runs while manifolds are being read, so scene changes made by one cannot
// disturb that loop.
void PhysicsWorld::Impl::deliverEvents() {
    std::map<std::pair<uint64_t, uint64_t>, PairState> nowTriggers, nowContacts;
    std::map<std::pair<uint64_t, uint64_t>, NewContact> fresh;
    int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            ColliderSlot* s0 = detail::colliderHit(m->getBody0(), p.m_index0);
            ColliderSlot* s1 = detail::colliderHit(m->getBody1(), p.m_index1);
            if (!s0 || !s1 || s0 == s1) continue;
            // A trigger pair counts only if exactly one side is a trigger, the shapes really
            // overlap and at least one side has a rigidbody; a trigger resting in static scenery
            // reports nothing.
            if (s0->ghost || s1->ghost) {
                if (s0->ghost && s1->ghost) continue;
                if (p.getDistance() > 0) continue;
                if (!s0->rigidbody && !s1->rigidbody) continue;
                ColliderSlot* trig = s0->ghost ? s0 : s1;
                ColliderSlot* other = s0->ghost ? s1 : s0;
                // The trigger's serial goes first in the key, and further points of the same pair
                // add nothing.
                nowTriggers.try_emplace({trig->serial, other->serial},
                                        PairState{trig->collider, other->collider});
                continue;
            }
            // Ordering by serial gives a pair the same key whichever way round the library lists
            // it: 7 and 3 become (3, 7) both times.
            bool swap = s0->serial > s1->serial;
            ColliderSlot* a = swap ? s1 : s0;
            ColliderSlot* b = swap ? s0 : s1;
            auto key = std::make_pair(a->serial, b->serial);
            bool was = contacts.count(key) > 0;
            // A gap of 0.03 starts no contact but keeps one that existed last step, so a pair
            // hovering near the limit does not enter again and again.
            if (!was && p.getDistance() > kTouch) continue;
            nowContacts.try_emplace(key, PairState{a->collider, b->collider});
            if (was) continue;
            // Normal on body 1 points from body 1 toward body 0.
            Vec3 nOn0 = toVec3(p.m_normalWorldOnB);
            // Either way round, this normal points from b toward a.
            Vec3 nA = swap ? -nOn0 : nOn0;
            Vec3 point = (toVec3(p.getPositionWorldOnA()) + toVec3(p.getPositionWorldOnB())) * 0.5f;
            auto [it, added] = fresh.try_emplace(key);
            NewContact& c = it->second;
            if (added) {
                c.pair = PairState{a->collider, b->collider};
                // Relative velocity is taken at the first point only; later points just add to the
                // contact lists. With a moving at 10 along X and b still, a is told -10 and b is
                // told 10.
                Vec3 rel = velocityAt(*b, point) - velocityAt(*a, point);
                c.forA = Collision{
                    Ref<GameObject>(b->collider->gameObject()), b->collider, b->rigidbody, rel, {}};
                c.forB = Collision{Ref<GameObject>(a->collider->gameObject()),
                                   a->collider,
                                   a->rigidbody,
                                   -rel,
                                   {}};
            }
            float sep = p.getDistance();
            c.forA.contacts.push_back(ContactPoint{point, nA, sep, a->collider, b->collider});
            c.forB.contacts.push_back(ContactPoint{point, -nA, sep, b->collider, a->collider});
        }
    }

    // Joints that broke in this step leave the world now and are told afterwards.
    std::vector<Ref<Joint>> broken;
    // The library disables a constraint once its impulse passes the breaking threshold. Broken
    // joints are gathered first so that none is removed while `joints` is being walked.
    for (auto& j : joints)
        if (j->constraint && !j->constraint->isEnabled()) broken.emplace_back(j->joint);
    for (auto& j : broken) {
        j->broken_ = true;
        if (auto* w = physicsWorld()) w->remove(*j);
    }

    // The state is stored before any callback, and the loops below walk local maps, so a callback
    // that changes the world's own maps leaves them intact.
    auto oldTriggers = std::move(triggers);
    triggers = nowTriggers;
    contacts = nowContacts;

    auto pairCall = [](PairState& p, auto fn) {
        if (!live(p.a) || !live(p.b)) return;
        Collider& a = *p.a;
        Collider& b = *p.b;
        deliverTo(a, [&](Behaviour& beh) { fn(beh, b); });
        // The first side's callbacks may have disabled or destroyed either collider, so both are
        // checked again.
        if (!live(p.a) || !live(p.b)) return;
        deliverTo(b, [&](Behaviour& beh) { fn(beh, a); });
    };
    for (auto& [key, p] : nowTriggers)
        if (!oldTriggers.count(key))
            pairCall(p, [](Behaviour& b, Collider& o) { b.onTriggerEnter(o); });
    for (auto& [key, p] : nowTriggers)
        if (oldTriggers.count(key))
            pairCall(p, [](Behaviour& b, Collider& o) { b.onTriggerStay(o); });
    for (auto& [key, p] : oldTriggers)
        if (!nowTriggers.count(key))
            pairCall(p, [](Behaviour& b, Collider& o) { b.onTriggerExit(o); });
    for (auto& entry : fresh) {
        auto& c = entry.second;  // a plain name: clang 14 cannot capture a structured binding
        if (!live(c.pair.a) || !live(c.pair.b)) continue;
        deliverTo(*c.pair.a, [&](Behaviour& b) { b.onCollisionEnter(c.forA); });
        if (!live(c.pair.a) || !live(c.pair.b)) continue;
        deliverTo(*c.pair.b, [&](Behaviour& b) { b.onCollisionEnter(c.forB); });
    }
    for (auto& j : broken) {
        if (!j) continue;
        // Read now, because a callback may destroy the joint before the last behaviour has been
        // told.
        float force = j->breakForce;
        GameObject& obj = j->gameObject();
        std::vector<Ref<Behaviour>> bs;
        for (const auto& c : obj.components())
            if (auto* b = detail::componentAs<Behaviour>(c.get())) bs.emplace_back(b);
        for (auto& b : bs)
            if (b && b->isActiveAndEnabled()) b->onJointBreak(force);
        // The joint goes last, so the callbacks can still reach it, and only if none of them
        // destroyed it already.
        if (j) destroy(*j);
    }
}

}  // namespace nw
