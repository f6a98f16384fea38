// The vehicle physics package's car: engine torque to the driven wheels (full up to half
// the top speed, then constant power, as a geared engine gives, fading out at maxspeed),
// brakes, speed-sensitive steering, anti-roll bars and nitro over four wheel colliders
// on the car's rigidbody. The tuning fields are what missions adjust; players drive it
// with the keyboard or, on phones, with on-screen pedals; an AI driver sets
// externalInput and writes the inputs itself.
#pragma once

#include <functional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/packages/CarSounds.h"
#include "platform/packages/WheelRig.h"

namespace nw {

class AudioSource;
class PedalButton;
class Rigidbody;
class SteeringWheel;
class WheelCollider;

enum class DriveWheels : int { Front = 0, Rear = 1, All = 2 };

class CarPhysics final : public Behaviour {
public:
    // Tuning.
    float engineTorque = 1800;  // newton metres at the wheels' axle
    float maxspeed = 220;       // km/h
    float maxEngineRPM = 7000;
    float minEngineRPM = 800;
    float brakeTorque = 3000;
    float handbrakeTorque = 6000;
    float steerAngle = 35;           // degrees at low speed
    float highSpeedSteerAngle = 12;  // degrees at maxspeed
    float maxReverseSpeed = 35;      // km/h
    float antiRoll = 8000;           // newtons per metre of travel difference across an axle
    float downforce = 2;             // newtons per (m/s)² pressing the car on the road
    float airDrag = 0.35f;           // newtons per (m/s)²
    // Drag set above the body's own (a crash or a pickup slowing the car) eases back to it
    // at this many units a second, so the car can drive on afterwards.
    float dragRecovery = 4;
    float nitroForce = 4;  // m/s² of push per unit of boost above 1
    DriveWheels drive = DriveWheels::Rear;
    // Keys are all or nothing, so steering from keys alone is shaped as driving games do:
    // a press bites at once (keyTapBite of the lock), then ramps in at keySteerRate and
    // back at keyReturnRate (full travels a second); the lock at speed asks for no more
    // than keyCornering m/s² of the tyres (a share keyTapBoost more at the start of a press,
    // fading over keyTapTime seconds, so a short tap turns the car visibly while a hold
    // corners as before); and the body's yaw is drawn toward what the front wheels point
    // at, keyYawSettle per second, so it settles when the key is let go. Analogue input
    // (stick, wheel, tilt) and AI drivers steer as given. Off, keys steer like analogue
    // input.
    bool keySteerAssist = true;
    float keySteerRate = 5;
    float keyReturnRate = 8;
    float keyCornering = 7;
    float keyYawSettle = 10;
    float keyTapBite = 0.5f;
    float keyTapBoost = 0.7f;
    float keyTapTime = 0.4f;
    // Engine sound: pitch and volume slide between these with the engine's rpm.
    float minEngineSoundPitch = 0.75f;
    float maxEngineSoundPitch = 1.6f;
    float minEngineSoundVolume = 0.1f;
    float maxEngineSoundVolume = 0.9f;

    // Wiring.
    std::vector<CarWheel> wheels;
    // Made in awake when left empty, heard from the car: it plays engineClip looped when
    // one is set, else the engine note (its layers follow the revs through the pitch
    // below and the throttle). Tyre squeal, wind and impacts come with it.
    Ref<AudioSource> engineSoundSource;
    AudioClipPtr engineClip;
    // On-screen controls, read on phones or when the settings ask for them.
    Ref<PedalButton> gasPedal, brakePedal, leftPedal, rightPedal, handbrakePedal, nitroPedal;
    // Steers instead of the side pedals when the settings choose the steering wheel (the
    // tilt controller reads its own input).
    Ref<SteeringWheel> steeringWheel;

    // State.
    float speed = 0;  // km/h, signed: negative when reversing
    float engineRPM = 0;
    float throttleInput = 0;     // 0 to 1
    float brakeInput = 0;        // 0 to 1
    float steerInput = 0;        // -1 to 1
    float handbrakeInput = 0;    // 0 to 1
    float boostInput = 1;        // 1 without nitro; rises above 1.75 while boosting
    bool canControl = true;      // off: the car coasts with the brakes released
    bool externalInput = false;  // an AI driver writes the inputs; the keyboard is ignored

    // Nitro. A boost runs while useNOS is on, the boost input is above 1.75 (holding the
    // nitro pedal or key makes it 2.5), the throttle is at least 0.8 and the reserve is
    // above 5: it pushes the car forward by nitroForce per unit of boost above 1 and lifts
    // the speed limit by a quarter.
    bool useNOS = false;
    float NoS = 100;            // reserve, 0 to 100
    float NoSConsumption = 25;  // per second while boosting
    // Seconds since the last boost; the reserve refills once it passes 1.
    float NoSRegenerateTime = 0;
    AudioClipPtr NoSSound;
    Ref<AudioSource> NoSSource;  // plays NoSSound; made by whichever nitro routine needs it
    // The nitro routine, run on every physics step while useNOS is on, before the boost
    // is applied. Left empty, the package's own runs: it drains the reserve at
    // NoSConsumption per second while boosting and refills it at NoSConsumption / 1.75
    // per second after a second without. A game that sets its own replaces that one.
    std::function<void()> nitroStep;
    bool isBoosting() const { return boosting_; }

    Rigidbody* rigidbody() const;
    void awake() override;
    void fixedUpdate() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onCollisionEnter(const Collision& c) override;

private:
    void readPlayerInput();
    bool boosting() const;
    void nitroRoutine(float dt);
    float steerTowards(float target, float dt) const;
    float tapShare(float target, float dt);
    void settleYaw(Rigidbody& rb, float ms, float wheelAngle, float dt);
    float steer_ = 0;           // steering actually applied, -1 to 1
    bool keySteering_ = false;  // this step's steering came from keys alone
    float pressSide_ = 0;       // the steering key's side of the current press, -1, 0 or 1
    float pressHeld_ = 0;       // seconds the current press has been held
    float wheelbase_ = 2.6f;    // metres between the axles, measured on waking
    bool nitroKeyHeld_ = false;
    float baseDrag_ = -1;  // the body's drag when the car woke
    bool boosting_ = false;
    CarSounds sounds_;
};

}  // namespace nw
