// An arcade car with the shared car model (CarModel). Its first child is the visible body (what
// body bounce and spin effects animate); the root carries the rigidbody, one box
// collider, the ArcadeCar and, for police cars, the light bar. Probe markers for AI
// drivers and fixed camera views sit under the root, named after the fields they serve.
#pragma once

#include <string>

#include "platform/core/Scene.h"
#include "platform/math/Math.h"
#include "platform/render/CarLook.h"

namespace nw {

struct ArcadeCarSpec {
    std::string name = "arcadeCar";
    std::string tag = "Untagged";
    Color colour{0.1f, 0.35f, 0.8f, 1};
    float length = 4.2f;  // metres
    float width = 1.8f;
    float height = 1.4f;
    float mass = 1200;              // kg
    float carPower = 120;           // kilowatts
    float LimitForwardSpeed = 220;  // km/h
    bool driver = false;            // an AI or script writes its inputs (ArcadeControl::Driver)
    bool police = false;            // adds a light bar with a siren
    CarLook look;
};

// Builds the car in `scene` with its root at the origin, resting on y = 0.
GameObject& buildArcadeCar(Scene& scene, const ArcadeCarSpec& design);
Template arcadeCarTemplate(ArcadeCarSpec design);

}  // namespace nw
