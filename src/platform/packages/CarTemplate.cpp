// The car template's hierarchy and its tuning from the shape's proportions.
#include "platform/packages/CarTemplate.h"

#include <algorithm>
#include <cmath>

#include "platform/packages/CarPhysics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace nw {

namespace {

MaterialPtr paint(const std::string& name, Color c) {
    return std::make_shared<Material>(name, c);
}

GameObject& block(Scene& s, GameObject& parent, const std::string& name, Vec3 pos, Vec3 size,
                  const MaterialPtr& mat, bool solid) {
    GameObject& o = s.create(name, &parent);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalScale(size);
    o.addComponent<MeshRenderer>(primitives::box(), mat);
    if (solid) o.addComponent<BoxCollider>();
    return o;
}

// The car's measures, from its shape with sane minimums.
struct Proportions {
    float len, wid, hgt, r, bodyH, bodyY, cabinH;
};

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

// Body, cabin and bumper; the body and cabin are solid on a driven car.
void addBody(Scene& s, GameObject& root, const CarSpec& shape, const Proportions& p, bool solid) {
    auto body = paint(shape.name + "Paint", shape.colour);
    auto glass = paint("glass", Color{0.15f, 0.2f, 0.25f, 1});
    block(s, root, "body", {0, p.bodyY, 0}, {p.wid, p.bodyH, p.len}, body, solid);
    block(s, root, "cabin", {0, p.bodyY + p.bodyH * 0.5f + p.cabinH * 0.5f, -p.len * 0.08f},
          {p.wid * 0.84f, std::max(p.cabinH, 0.2f), p.len * 0.48f}, glass, solid);
    block(s, root, "bumper", {0, p.bodyY - p.bodyH * 0.25f, p.len * 0.5f},
          {p.wid * 0.95f, p.bodyH * 0.4f, 0.12f}, paint("chrome", Color{0.7f, 0.7f, 0.72f, 1}),
          false);
}

// A tyre at a wheel's place, lying on its side.
void addTyre(Scene& s, GameObject& parent, float r, const MaterialPtr& rubber) {
    GameObject& tyre = s.create("tyre", &parent);
    tyre.transform().setLocalEulerAngles({0, 0, 90});
    tyre.transform().setLocalScale({2 * r, 0.12f, 2 * r});
    tyre.addComponent<MeshRenderer>(primitives::cylinder(12), rubber);
}

Vec3 wheelPlace(const Proportions& p, int i, float height) {
    bool front = i < 2, left = i % 2 == 0;
    return {(left ? -1.0f : 1.0f) * (p.wid * 0.5f - 0.12f), height,
            (front ? 1.0f : -1.0f) * p.len * 0.32f};
}

}  // namespace

void addCarModel(Scene& s, GameObject& root, const CarSpec& shape) {
    Proportions p = proportions(shape);
    addBody(s, root, shape, p, false);
    auto rubber = paint("tyre", Color{0.08f, 0.08f, 0.08f, 1});
    for (int i = 0; i < 4; ++i) {
        GameObject& at = s.create("wheel", &root);
        at.transform().setLocalPosition(wheelPlace(p, i, p.r));
        addTyre(s, at, p.r, rubber);
    }
}

GameObject& buildCar(Scene& s, const CarSpec& shape) {
    const Proportions p = proportions(shape);
    const float len = p.len, r = p.r, mass = std::max(shape.mass, 50.0f);
    GameObject& root = s.create(shape.name);
    GameObject& blast = s.create("blastEffect", &root);
    blast.setActive(false);

    float travel = 0.25f;
    auto rubber = paint("tyre", Color{0.08f, 0.08f, 0.08f, 1});
    addBody(s, root, shape, p, true);

    auto& rb = root.addComponent<Rigidbody>();
    rb.mass = mass;
    rb.drag = 0.005f;
    rb.angularDrag = 0.5f;
    rb.setCenterOfMass({0, r * 0.7f, 0.05f * len});

    auto& car = root.addComponent<CarPhysics>();
    car.engineTorque = shape.engineTorque;
    car.maxspeed = shape.maxspeed;
    car.brakeTorque = mass * 2.5f;
    car.handbrakeTorque = mass * 4;
    car.antiRoll = mass * 7;

    const Suspension springs = suspensionFor(mass, 0.08f, 0.4f);  // 8 cm of sag at rest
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
        addTyre(s, pose, r, rubber);
        car.wheels.push_back(CarWheel{&wc, &pose.transform(), front, left});
    }
    return root;
}

Template carTemplate(CarSpec shape) {
    return [shape](Scene& s) -> GameObject& { return buildCar(s, shape); };
}

}  // namespace nw
