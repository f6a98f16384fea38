// Car sounds: the sources, their distances and what each follows.
#include "platform/packages/CarSounds.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/audio/EngineNote.h"
#include "platform/audio/TyreSqueal.h"
#include "platform/audio/WindNoise.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/WheelCollider.h"

namespace nw {
namespace {
// Relative speeds of a collision, m/s: below the first nothing is heard, above the second
// it is a crash rather than a knock, at the third at full volume.
constexpr float kImpactFloor = 1.5f;
constexpr float kCrashSpeed = 8;
constexpr float kImpactFull = 16;
}  // namespace

AudioSource& addPlacedSource(GameObject& o, float minDistance, float maxDistance) {
    auto& s = o.addComponent<AudioSource>();
    s.spatialBlend = 1;
    s.minDistance = minDistance;
    s.maxDistance = maxDistance;
    return s;
}

void addCarSounds(CarSounds& sounds, GameObject& car) {
    // A chase camera sits some 6 to 8 m behind: the player's car is heard at full volume.
    if (!sounds.engine) {
        AudioSource& engine = addPlacedSource(car, 8, 150);
        sounds.note = std::make_shared<EngineNote>();
        engine.generator = sounds.note;
        sounds.engine = &engine;
    }
    AudioSource& squeal = addPlacedSource(car, 8, 120);
    sounds.tyres = std::make_shared<TyreSqueal>();
    squeal.generator = sounds.tyres;
    sounds.squeal = &squeal;
    AudioSource& wind = addPlacedSource(car, 6, 60);
    sounds.air = std::make_shared<WindNoise>();
    wind.generator = sounds.air;
    wind.volume = 0.8f;
    sounds.wind = &wind;
    sounds.impact = &addPlacedSource(car, 10, 250);
}

float wheelSlide(const std::vector<CarWheel>& wheels, float speedKmh) {
    if (std::fabs(speedKmh) < 8) return 0;
    float slide = 0;
    for (const CarWheel& w : wheels) {
        WheelHit hit;
        if (!w.collider || !w.collider->getGroundHit(hit)) continue;
        // A normal corner reads up to 0.2 sideways; a locked wheel -1 forward.
        const float s = std::max(std::fabs(hit.sidewaysSlip), 0.8f * std::fabs(hit.forwardSlip));
        slide = std::max(slide, std::clamp((s - 0.3f) / 0.5f, 0.0f, 1.0f));
    }
    return slide;
}

void setCarSoundsOn(CarSounds& sounds, bool on) {
    for (const Ref<AudioSource>& s : {sounds.engine, sounds.squeal, sounds.wind, sounds.impact})
        if (s) s->setEnabled(on);
}

void feedCarSounds(CarSounds& sounds, float load, float slide, float speedKmh) {
    if (sounds.note) sounds.note->load = load;
    if (sounds.tyres) sounds.tyres->slip = slide;
    if (sounds.air) sounds.air->speed = std::fabs(speedKmh) / 3.6f;
    const float doppler = sounds.ridden ? 0.0f : 1.0f;
    for (const Ref<AudioSource>& s : {sounds.engine, sounds.squeal, sounds.wind, sounds.impact})
        if (s) s->dopplerLevel = doppler;
}

void playImpact(CarSounds& sounds, const Collision& c) {
    if (!sounds.impact) return;
    const float v = c.relativeVelocity.magnitude();
    const float now = Time::unscaledTime();
    if (v < kImpactFloor || (sounds.lastImpact >= 0 && now - sounds.lastImpact < 0.15f)) return;
    sounds.lastImpact = now;
    const float loud = std::clamp((v - kImpactFloor) / (kImpactFull - kImpactFloor), 0.15f, 1.0f);
    sounds.impact->playOneShot(synthClip(v >= kCrashSpeed ? "crash" : "knock"), loud);
}

}  // namespace nw
