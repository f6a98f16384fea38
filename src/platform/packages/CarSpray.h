// What a car throws up from the ground and off what it hits: dust from a wheel rolling off
// the road (grass, sand, snow) by the car's speed, a splash while it drives through water
// (a trigger tagged "water"), and sparks at the first contact of a hit, more and faster the
// harder the hit. All are bursts of the car's own pooled particle systems.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/math/Math.h"

namespace nw {

class Collider;
class ParticleSystem;
class WheelCollider;
struct Collision;

// The ground a wheel rolls on, from its collider's tag: the road (and anything untagged),
// or a loose surface that throws dust.
enum class Ground { Road, Grass, Sand, Snow };
Ground groundOf(const Collider* ground);

// Dust puffs a second from a wheel rolling on `ground` at `speed` (m/s): none on the road
// or at a crawl, rising with speed to `maxRate`.
float dustRate(Ground ground, float speed, float maxRate);
// Sparks from a hit at `impactSpeed` (m/s, the relative speed at contact): none for a
// nudge, then more with the force, up to `most`.
int sparkCount(float impactSpeed, int most);

class WheelDust final : public Behaviour {
public:
    Ref<WheelCollider> wheel;
    Ref<ParticleSystem> puffs;
    float maxRate = 16;

    void fixedUpdate() override;

private:
    float carry_ = 0;
    const Collider* lastGround_ = nullptr;
    Ground lastKind_ = Ground::Road;
};

// On the car's body: the splash and the sparks.
class CarSpray final : public Behaviour {
public:
    Ref<ParticleSystem> splash, sparks;
    float splashRate = 60;  // at 20 m/s and above
    int mostSparks = 60;

    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onCollisionEnter(const Collision& c) override;
    bool inWater() const { return waters_ > 0; }

private:
    int waters_ = 0;
    float carry_ = 0;
};

// Dust for a wheel (on the wheel collider's object).
void addWheelDust(Scene& scene, WheelCollider& wheel);
// The splash and sparks on a car's body object.
void addCarSpray(Scene& scene, GameObject& body);

}  // namespace nw
