// An engine with a physics world, and helpers that build boxes, balls and ground.
#pragma once

#include "support/EngineFixture.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace nw::test {

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() : world(ensurePhysics(engine)) {}

    // A static box; with `trigger` it only reports overlaps.
    BoxCollider& box(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false) {
        GameObject& o = make(name);
        o.transform().setPosition(pos);
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    BoxCollider& ground() { return box("ground", {0, -0.5f, 0}, {200, 1, 200}); }
    // A dynamic ball.
    Rigidbody& ball(const std::string& name, Vec3 pos, float radius = 0.5f, float mass = 1) {
        GameObject& o = make(name);
        o.transform().setPosition(pos);
        o.addComponent<SphereCollider>().radius = radius;
        auto& rb = o.addComponent<Rigidbody>();
        rb.mass = mass;
        return rb;
    }
    // Frames of exactly one physics step each.
    void steps(int n) { step(n, 0.02f); }

    PhysicsWorld& world;
};

// Counts physics callbacks on its object.
class PhysicsProbe : public Behaviour {
public:
    int enters = 0, stays = 0, exits = 0, collisions = 0, breaks = 0;
    std::vector<Collision> seen;
    std::vector<std::string> order;
    float lastBreakForce = 0;
    void onTriggerEnter(Collider& c) override {
        ++enters;
        order.push_back("enter:" + c.name());
    }
    void onTriggerStay(Collider&) override { ++stays; }
    void onTriggerExit(Collider& c) override {
        ++exits;
        order.push_back("exit:" + c.name());
    }
    void onCollisionEnter(const Collision& c) override {
        ++collisions;
        seen.push_back(c);
    }
    void onJointBreak(float f) override {
        ++breaks;
        lastBreakForce = f;
    }
};

}  // namespace nw::test
