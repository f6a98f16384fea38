// The vehicle physics package's car: engine, gearbox-free torque curve, brakes, steering
// and nitro over four wheel colliders. The tuning fields are what missions adjust; the
// driving itself lives with the physics layer.
#pragma once

#include <functional>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace nw {

class CarPhysics final : public Behaviour {
public:
    // Tuning.
    float engineTorque = 1800;  // newton metres at the wheels' axle
    float maxspeed = 220;       // km/h
    float maxEngineRPM = 7000;
    float minEngineRPM = 800;
    float brakeTorque = 3000;
    float steerAngle = 35;  // degrees at low speed
    // Engine sound: pitch and volume slide between these with the engine's rpm.
    float minEngineSoundPitch = 0.75f;
    float maxEngineSoundPitch = 1.6f;
    float minEngineSoundVolume = 0.1f;
    float maxEngineSoundVolume = 0.9f;

    // State.
    float speed = 0;  // km/h, signed: negative when reversing
    float engineRPM = 0;
    float throttleInput = 0;  // 0 to 1
    float brakeInput = 0;     // 0 to 1
    float steerInput = 0;     // -1 to 1
    float boostInput = 1;     // 1 without nitro; rises above 1.75 while boosting
    bool canControl = true;

    // Nitro.
    bool useNOS = false;
    float NoS = 100;  // reserve, 0 to 100
    float NoSConsumption = 25;  // per second while boosting
    float NoSRegenerateTime = 10;
    AudioClipPtr NoSSound;
    // Runs on every physics step while useNOS is on (the game's own nitro routine).
    std::function<void()> nitroStep;

    void fixedUpdate() override;
};

}  // namespace nw
