// The arcade car package's vehicle: a forgiving, power-limited car on four wheel colliders
// behind plain input fields that a player controller or an AI driver writes. Speeds are
// km/h. The shift input is a boost fed from the powerShift reserve; the spin routine
// throws the car round when it hits a hurdle.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/packages/CarSounds.h"
#include "platform/packages/WheelRig.h"

namespace nw {

class ParticleSystem;
class Rigidbody;
class WheelCollider;

struct CarSetting {
    float LimitForwardSpeed = 220;  // km/h
    float maxReverseSpeed = 40;     // km/h
    float carPower = 120;           // kilowatts at the wheels; boosts add to it
    float shiftPower = 80;          // extra kilowatts while shifting with reserve left
    float brakeTorque = 2500;       // newton metres per wheel at a full brake
    float handbrakeTorque = 5000;
    float maxSteerAngle = 32;       // degrees at walking pace
    float highSpeedSteerAngle = 9;  // degrees at LimitForwardSpeed
    float steerSpeed = 4;           // steering units per second
    bool allWheelDrive = true;
    float antiRoll = 8000;        // newtons per metre of travel difference across an axle
    float downforce = 1.5f;       // newtons per (m/s)²
    float airDrag = 0.3f;         // newtons per (m/s)²
    float shiftConsumption = 25;  // powerShift per second while shifting
    float shiftRegeneration = 8;  // powerShift per second while not
    std::vector<Ref<Transform>> cameraSwitchView;  // fixed camera poses on the car
};

struct CarParticles {
    std::vector<Ref<ParticleSystem>> shiftParticles;  // played by whoever starts a boost
};

// Who writes the inputs. A player's car also reads the throttle keys (W/S, arrows) and
// the handbrake key (space) on a desktop; a driver's car takes `accel` as it is and
// treats `accelBack` as a one-step brake request, which the car clears once served.
enum class ArcadeControl : int { Player = 0, Driver = 1 };

class ArcadeCar final : public Behaviour {
public:
    CarSetting carSetting;
    CarParticles carParticles;
    std::vector<CarWheel> wheels;
    ArcadeControl controlMode = ArcadeControl::Player;

    // Inputs.
    float steer = 0;      // -1 left to 1 right
    float accel = 0;      // -1 (brake, then reverse) to 1 (full throttle)
    float accelFwd = 0;   // on-screen pedal: forward request, 0 to 1
    float accelBack = 0;  // on-screen pedal: brake / reverse request, 0 to 1
    bool brake = false;   // handbrake
    bool shift = false;   // boost

    // State.
    float speed = 0;         // km/h, never negative (reversing reads positive too)
    float powerShift = 100;  // boost reserve, 0 to 100
    bool spinning() const { return spins_ > 0; }
    // Throttle applied in the last physics step, -1 to 1, after every input was combined.
    float appliedThrottle() const { return throttle_; }

    Rigidbody* rigidbody() const;

    // Turns the car round on the spot in 35 frame steps of 10 degrees, to the right
    // (heading growing) when `right`, while it slides on along its old path.
    Routine<> spin(bool right);
    RoutineHandle startSpin(bool right);

    void awake() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const Collision& c) override;
    // A switched-off car lets go of its wheels: it rolls on under drag and friction alone.
    void onEnable() override;
    void onDisable() override;

private:
    float combinedThrottle();
    float throttle_ = 0;
    float steer_ = 0;  // steering actually applied, -1 to 1
    int spins_ = 0;
    // Its engine note (through five gears to LimitForwardSpeed), tyres, wind and impacts,
    // heard from the car; made on waking.
    CarSounds sounds_;
};

}  // namespace nw
