// The car template's hierarchy and its tuning from the shape's proportions.
#include "platform/packages/CarTemplate.h"

#include <algorithm>
#include <cmath>

#include "platform/packages/CarModel.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarSpray.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace nw {

namespace {

// An invisible box collider of the given place and size.
void solidBox(Scene& s, GameObject& parent, const std::string& name, Vec3 pos, Vec3 size) {
    GameObject& o = s.create(name, &parent);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalScale(size);
    o.addComponent<BoxCollider>();
}

// The car's measures, from its shape with sane minimums.
struct Proportions {
    // In metres: bodyY is the height of the body box's centre, bodyH its full height, and cabinH
    // what is left between the body's top and the roof.
    float len, wid, hgt, r, bodyH, bodyY, cabinH;
};

// With the default height of 1.4, r is 0.336, bodyH 0.63 and bodyY 0.302 + 0.315 = 0.617; the
// body's top is then at 0.932, which leaves 0.468 for the cabin.
Proportions proportions(const CarSpec& shape) {
    Proportions p;
    p.len = std::max(shape.length, 1.5f);
    p.wid = std::max(shape.width, 0.8f);
    p.hgt = std::max(shape.height, 0.6f);
    p.r = std::clamp(p.hgt * 0.24f, 0.28f, 0.45f);  // wheel radius
    p.bodyH = p.hgt * 0.45f;
    p.bodyY = p.r * 0.9f + p.bodyH * 0.5f;
    p.cabinH = p.hgt - (p.bodyY + p.bodyH * 0.5f);
    return p;
}

constexpr float kTyreWidth = 0.26f;

// Indices 0 and 1 are the front wheels and even ones are on the left (negative x). A default car
// gets x = ±0.78 and z = ±1.344. The names in buildCar rely on this order.
Vec3 wheelPlace(const Proportions& p, int i, float height) {
    bool front = i < 2, left = i % 2 == 0;
    return {(left ? -1.0f : 1.0f) * (p.wid * 0.5f - 0.12f), height,
            (front ? 1.0f : -1.0f) * p.len * 0.32f};
}

// The modelled body; on a driven car, boxes round the body and the cabin collide.
void addBody(Scene& s, GameObject& root, const CarSpec& shape, const Proportions& p, bool solid) {
    // The 0.32 axle offsets repeat the one in wheelPlace; change them together, or the look is
    // built for axles where no wheel stands.
    CarFrame frame{p.len, p.wid, p.hgt, p.len * 0.32f, -p.len * 0.32f, p.r};
    addCarLook(s, root, shape.look, frame, shape.colour, shape.name + "Paint", solid);
    if (!solid) return;
    solidBox(s, root, "body", {0, p.bodyY, 0}, {p.wid, p.bodyH, p.len});
    // The cabin box is kept at least 0.2 high, since a car of the minimum height 0.6 leaves a
    // cabinH of only 0.078.
    solidBox(s, root, "cabin", {0, p.bodyY + p.bodyH * 0.5f + p.cabinH * 0.5f, -p.len * 0.08f},
             {p.wid * 0.84f, std::max(p.cabinH, 0.2f), p.len * 0.48f});
}

}  // namespace

void addCarModel(Scene& s, GameObject& root, const CarSpec& shape) {
    Proportions p = proportions(shape);
    addBody(s, root, shape, p, false);
    WheelKit kit = wheelKit(shape.look, p.r, kTyreWidth);
    for (int i = 0; i < 4; ++i) {
        GameObject& at = s.create("wheel", &root);
        at.transform().setLocalPosition(wheelPlace(p, i, p.r));
        addWheelLook(s, at, kit, i % 2 == 0);
    }
}

GameObject& buildCar(Scene& s, const CarSpec& shape) {
    const Proportions p = proportions(shape);
    const float len = p.len, r = p.r, mass = std::max(shape.mass, 50.0f);
    GameObject& root = s.create(shape.name);
    // Created before every other child, because the blast placeholder has to be the root's first
    // child.
    GameObject& blast = s.create("blastEffect", &root);
    blast.setActive(false);

    float travel = 0.25f;
    addBody(s, root, shape, p, true);
    WheelKit kit = wheelKit(shape.look, r, kTyreWidth);

    auto& rb = root.addComponent<Rigidbody>();
    rb.mass = mass;
    rb.drag = 0.005f;
    rb.angularDrag = 0.5f;
    // Below the wheel hubs, so that the car leans less in bends, and slightly ahead of the middle:
    // 0.235 up and 0.21 forward on a default car.
    rb.setCenterOfMass({0, r * 0.7f, 0.05f * len});

    auto& car = root.addComponent<CarPhysics>();
    car.engineTorque = shape.engineTorque;
    car.maxspeed = shape.maxspeed;
    car.brakeTorque = mass * 2.5f;
    car.handbrakeTorque = mass * 4;
    car.antiRoll = mass * 7;

    const Suspension springs = suspensionFor(mass, 0.08f, 0.4f);  // 8 cm of sag at rest
    // The springs sag 0.08 of the 0.25 travel under the car's weight, so a wheel rests 0.17 below
    // its mount. Mounting at r + 0.17 thus brings the hub to height r and the tyre to y = 0. The
    // 0.08 must equal the sag given to suspensionFor.
    float restTravel = travel - 0.08f;
    GameObject& wheelsRoot = s.create("wheels", &root);
    const char* names[] = {"wheelFL", "wheelFR", "wheelRL", "wheelRR"};
    for (int i = 0; i < 4; ++i) {
        bool front = i < 2, left = i % 2 == 0;
        GameObject& w = s.create(names[i], &wheelsRoot);
        w.transform().setLocalPosition(wheelPlace(p, i, r + restTravel));
        auto& wc = w.addComponent<WheelCollider>();
        wc.radius = r;
        wc.suspensionDistance = travel;
        wc.spring = springs.spring;
        wc.damper = springs.damper;
        GameObject& pose = s.create("model", &w);
        addWheelLook(s, pose, kit, left);
        addTyreSmoke(s, wc);
        addWheelDust(s, wc);
        car.wheels.push_back(CarWheel{&wc, &pose.transform(), front, left});
    }
    // Searched for only after addBody has built the look; without a CarLamps under the root there
    // is nothing to connect.
    if (auto* lamps = root.getComponentInChildren<CarLamps>()) lamps->car = car;
    addCarSpray(s, root);
    return root;
}

// The lambda holds its own copy of the spec, so the template stays usable after the caller's spec
// is gone.
Template carTemplate(CarSpec shape) {
    return [shape](Scene& s) -> GameObject& { return buildCar(s, shape); };
}

}  // namespace nw
