// A car: its modelled look (CarModel), box colliders for body and cabin, four wheels on
// wheel colliders and a rigidbody driven by CarPhysics. The first child is an inactive placeholder
// for a blast effect, which mission code swaps in on a crash.
#pragma once

#include <string>

#include "platform/core/Scene.h"
#include "platform/math/Math.h"
#include "platform/render/CarLook.h"

namespace nw {

struct CarSpec {
    std::string name = "car";
    Color colour{0.8f, 0.1f, 0.1f, 1};
    float length = 4.2f;  // metres
    float width = 1.8f;
    float height = 1.4f;
    float engineTorque = 1800;  // newton metres at the axle
    float maxspeed = 220;       // km/h
    float mass = 1200;          // kg
    CarLook look;               // body style, fittings and trim colours
};

// Builds the car in `scene` with its root at the origin, resting on y = 0.
GameObject& buildCar(Scene& scene, const CarSpec& shape);
// The same car's look alone (body and wheels at rest) under `root`: a model to show, with
// no physics.
void addCarModel(Scene& scene, GameObject& root, const CarSpec& shape);
// The same as a template for instantiate().
Template carTemplate(CarSpec shape);

}  // namespace nw
