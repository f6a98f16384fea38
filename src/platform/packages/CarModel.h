// The cars' look, shared by every car the game makes (the garage's, the race opponents,
// the enemy, the police, the showroom): the lofted body with its glass, trim and lamps
// under one object, and a tyre with a spoked rim on each wheel's pose. CarLamps lights
// the brake lights while the car brakes and the reversing lights while it backs up;
// TyreSmoke puffs smoke from a sliding wheel.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/render/CarLook.h"
#include "platform/render/CarMesh.h"
#include "platform/render/Material.h"

namespace nw {

class ArcadeCar;
class CarPhysics;
class Light;
class ParticleSystem;
class WheelCollider;

struct LampState {
    bool brake = false;
    bool reverse = false;
};

// Which rear lamps show, from the speed along the car (km/h, negative backing up), the
// pedal (-1 brake or reverse to 1 throttle) and the handbrake.
LampState lampsFor(float forwardKmh, float pedal, bool handbrake);

class CarLamps final : public Behaviour {
public:
    // One of the two drives the lamps; with neither, they stay dark.
    Ref<CarPhysics> car;
    Ref<ArcadeCar> arcade;
    MaterialPtr tail, reverse;
    Ref<Light> brakeGlow;  // lights the road behind while braking, in the dark
    LampState state;

    void start() override;
    void update() override;

private:
    bool dark_ = false;  // the scene is dark: the tail lamps glow even off the brake
};

// Tyre smoke a second from a wheel's slip (the larger of sideways and forward, in the
// wheel collider's units): none while the tyre grips, rising to `maxRate` at full slide.
float smokeRate(float sidewaysSlip, float forwardSlip, float maxRate);

// Puffs of smoke at a wheel's contact while it slides.
class TyreSmoke final : public Behaviour {
public:
    Ref<WheelCollider> wheel;
    Ref<ParticleSystem> puffs;
    float maxRate = 45;

    void fixedUpdate() override;

private:
    float carry_ = 0;
};

// The body under a new unscaled child "look" of `parent`; returns it. The paint material
// is named `paintName`. A running car also puffs exhaust.
GameObject& addCarLook(Scene& scene, GameObject& parent, const CarLook& look, const CarFrame& frame,
                       Color paint, const std::string& paintName, bool running = true);
// One car's wheel meshes and materials, shared by its four wheels.
struct WheelKit {
    MeshPtr tyre, rim;
    MaterialPtr rubber, alloy;
};
WheelKit wheelKit(const CarLook& look, float radius, float width);
// The tyre and rim under a wheel's pose (which spins about X and steers about Y); the rim
// faces outwards on either side.
void addWheelLook(Scene& scene, GameObject& pose, const WheelKit& kit, bool left);
// Tyre smoke for a driven wheel (on the wheel collider's object).
void addTyreSmoke(Scene& scene, WheelCollider& wheel);

}  // namespace nw
