// The sounds a car makes, heard from where it is: its engine note (its pitch is the engine
// source's, which the car sets from its revs), tyres squealing as they slide, the wind at
// speed and impacts by how hard they hit. Either package's car owns one set and feeds it
// every frame.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/packages/WheelRig.h"

namespace nw {

class AudioSource;
class EngineNote;
class GameObject;
class TyreSqueal;
class WindNoise;
struct Collision;

struct CarSounds {
    Ref<AudioSource> engine, squeal, wind, impact;
    std::shared_ptr<EngineNote> note;  // null when the engine plays a clip
    std::shared_ptr<TyreSqueal> tyres;
    std::shared_ptr<WindNoise> air;
    float lastImpact = -1;  // unscaled time of the last impact heard
    // The player's own car, which the camera rides with: heard without the Doppler shift a
    // chase camera falling behind it under a boost (or catching up after a reset) would give.
    bool ridden = false;
};

// A source on `o` heard from there, at full volume up to `minDistance` metres.
AudioSource& addPlacedSource(GameObject& o, float minDistance, float maxDistance);

// Adds the squeal, wind and impact sources to `car`, and the engine's unless `engine` is
// already set; a new engine source plays the engine note.
void addCarSounds(CarSounds& sounds, GameObject& car);

// How hard the grounded wheels slide: 0 gripping (a normal corner) to 1 (a slide or a
// locked wheel), none below walking pace.
float wheelSlide(const std::vector<CarWheel>& wheels, float speedKmh);

// Whether the car's sounds are heard at all: a drivetrain switched off (the mission car's
// lap-race one, say) makes none, not an idling note of its own.
void setCarSoundsOn(CarSounds& sounds, bool on);

// The frame's engine load (0 to 1), slide and speed; and whether the car is ridden.
void feedCarSounds(CarSounds& sounds, float load, float slide, float speedKmh);

// A knock or a crash for a collision, louder the harder it was; soft touches and a second
// hit within 0.15 s are not heard.
void playImpact(CarSounds& sounds, const Collision& c);

}  // namespace nw
