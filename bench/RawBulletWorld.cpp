// The benchmark's baseline world: Bullet's own raycast vehicles on a static box field.
#include "RawBulletWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace nw {

namespace {
btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 toVec3(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
}  // namespace

struct RawBulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape box;
    // The ground as the engine builds a box this large: its faces as triangles.
    btTriangleMesh groundFaces;
    std::unique_ptr<btBvhTriangleMeshShape> ground;
    btBoxShape chassisBox{btVector3(0.9f, 0.315f, 2.1f)};
    btBoxShape cabinBox{btVector3(0.756f, 0.234f, 1.008f)};
    btCompoundShape chassis;
    btVehicleRaycaster* raycaster = nullptr;
    btRaycastVehicle::btVehicleTuning tuning;
    std::vector<btRigidBody*> bodies;
    std::vector<btDefaultMotionState*> states;
    std::vector<btRaycastVehicle*> cars;

    explicit RawBulletWorld(const RawBulletLayout& l) : box(toBt(l.boxSize * 0.5f)) {
        btVector3 half(l.groundSize * 0.5f, 0.5f, l.groundSize * 0.5f);
        auto corner = [&](int i) {
            return btVector3(i & 1 ? half.x() : -half.x(), i & 2 ? half.y() : -half.y(),
                             i & 4 ? half.z() : -half.z());
        };
        static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                        {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& f : faces) {
            groundFaces.addTriangle(corner(f[0]), corner(f[1]), corner(f[2]));
            groundFaces.addTriangle(corner(f[0]), corner(f[2]), corner(f[3]));
        }
        ground = std::make_unique<btBvhTriangleMeshShape>(&groundFaces, true);
        world.setGravity(btVector3(0, -9.81f, 0));
        // As the engine's world: the bounds of static boxes are not refreshed every step.
        world.setForceUpdateAllAabbs(false);
        // The engine's default car (CarSpec): body and cabin boxes about a centre of mass
        // 0.235 m above the ground and 0.21 m ahead of the middle.
        chassis.addChildShape(
            btTransform(btQuaternion::getIdentity(), btVector3(0, 0.382f, -0.21f)), &chassisBox);
        chassis.addChildShape(
            btTransform(btQuaternion::getIdentity(), btVector3(0, 0.931f, -0.546f)), &cabinBox);
        // Its suspension too: Bullet scales stiffness and damping by the chassis mass, so
        // 36.8 kN/m and 2.66 kN s/m on a 1200 kg car (8 cm of sag at rest) are these. The
        // library's defaults are too soft to hold the car up: the chassis drags.
        tuning.m_suspensionStiffness = 30.66f;
        tuning.m_suspensionDamping = 2.2f;
        tuning.m_suspensionCompression = 2.2f;
        tuning.m_maxSuspensionTravelCm = 25;
        tuning.m_maxSuspensionForce = 1e5f;
        tuning.m_frictionSlip = 1.5f;
        addStatic(ground.get(), {0, -0.5f, 0});
        for (Vec3 p : l.boxPositions) addStatic(&box, p);
        raycaster = new btDefaultVehicleRaycaster(&world);
        for (Vec3 p : l.carPositions) addCar(p);
    }
    ~RawBulletWorld() {
        for (btRaycastVehicle* v : cars) {
            world.removeAction(v);
            delete v;
        }
        for (btRigidBody* b : bodies) {
            world.removeRigidBody(b);
            delete b;
        }
        for (auto* s : states) delete s;
        delete raycaster;
    }
    btRigidBody* addBody(float mass, btCollisionShape* shape, Vec3 at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        auto* state = new btDefaultMotionState(btTransform(btQuaternion::getIdentity(), toBt(at)));
        auto* body =
            new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(mass, state, shape, inertia));
        world.addRigidBody(body);
        bodies.push_back(body);
        states.push_back(state);
        return body;
    }
    void addStatic(btCollisionShape* shape, Vec3 at) { addBody(0, shape, at); }
    void addCar(Vec3 at) {
        btRigidBody* body = addBody(1200, &chassis, at + Vec3{0, 0.235f, 0.21f});
        body->setActivationState(DISABLE_DEACTIVATION);
        auto* car = new btRaycastVehicle(tuning, body, raycaster);
        car->setCoordinateSystem(0, 1, 2);
        world.addAction(car);
        for (int i = 0; i < 4; ++i) {
            btVector3 pos((i % 2 ? 0.78f : -0.78f), 0.271f, (i < 2 ? 1.344f : -1.344f) - 0.21f);
            car->addWheel(pos, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.25f, 0.336f, tuning,
                          i < 2);
        }
        cars.push_back(car);
    }
};

std::unique_ptr<RawBulletWorld, void (*)(RawBulletWorld*)> makeRawBulletWorld(
    const RawBulletLayout& layout) {
    return {new RawBulletWorld(layout), [](RawBulletWorld* w) { delete w; }};
}

// The engine's car at full throttle, as CarPhysics and WheelCollider drive it: the
// default car's 1800 N m over the two rear wheels of 0.336 m, full up to half its 220 km/h
// and constant power above, fading out at the top speed; rolling resistance of 1.5 % of
// the tyres' load, the body's drag, air drag of 0.35 and downforce of 2 newtons per (m/s)².
void stepRawBulletWorld(RawBulletWorld& w, float dt) {
    constexpr float kTorque = 1800, kRadius = 0.336f, kTopKmh = 220, kWeight = 1200 * 9.81f;
    for (btRaycastVehicle* car : w.cars) {
        btRigidBody& body = *car->getRigidBody();
        btVector3 fwd = car->getForwardVector();
        btVector3 up = body.getWorldTransform().getBasis().getColumn(1);
        btVector3 vel = body.getLinearVelocity();
        float ms = static_cast<float>(vel.dot(fwd)), kmh = ms * 3.6f, akmh = std::fabs(kmh);
        float knee = kTopKmh * 0.5f;
        float curve = akmh > knee ? knee / akmh : 1.0f;
        float fade = std::clamp((kTopKmh - kmh) / (kTopKmh * 0.08f), 0.0f, 1.0f);
        float perWheel = kTorque * curve * fade / 2 / kRadius;
        car->applyEngineForce(perWheel, 2);
        car->applyEngineForce(perWheel, 3);
        float press = kWeight + 2.0f * ms * ms;  // the tyres' load, downforce included
        float rolling = ms > 0.01f ? -0.015f * press : ms < -0.01f ? 0.015f * press : 0.0f;
        // The body's own drag of 0.005 per second as well.
        body.applyCentralForce(fwd * rolling - vel * (0.35f * vel.length() + 1200 * 0.005f) -
                               up * (2.0f * ms * ms));
    }
    w.world.stepSimulation(dt, 0, dt);
}

float rawBulletCarSpeed(const RawBulletWorld& w, int i) {
    return static_cast<float>(
        w.cars[static_cast<size_t>(i)]->getRigidBody()->getLinearVelocity().length());
}

int rawBulletContactManifolds(RawBulletWorld& w) {
    int n = 0;
    for (int i = 0; i < w.dispatcher.getNumManifolds(); ++i)
        n += w.dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
    return n;
}

Vec3 rawBulletCarPosition(const RawBulletWorld& w, int i) {
    return toVec3(w.cars[static_cast<size_t>(i)]->getRigidBody()->getCenterOfMassPosition());
}

}  // namespace nw
