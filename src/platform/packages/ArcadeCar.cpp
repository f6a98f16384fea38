// Driving the arcade car: inputs to wheel torques and steering every physics step, the
// boost reserve, anti-roll and aerodynamics; wheel visuals every frame.
#include "platform/packages/ArcadeCar.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace nw {

namespace {

// Each physics step turns the inputs into a drive force or a brake share, spreads it over the
// wheel colliders, then adds anti-roll, drag and downforce. It leaves speed and throttle_ behind,
// from which update() builds the engine note each frame. Wheel torques and grip are rewritten in
// each step that drives the car, so a handbrake turn or a spin needs no undoing; onDisable()
// clears them because they would otherwise stay on the colliders.
constexpr float kMinDriveSpeed = 8;  // m/s: power turns into force as if at least this fast

bool driven(const CarWheel& w, const CarSetting& s) {
    return s.allWheelDrive || !w.front;
}

}  // namespace

Rigidbody* ArcadeCar::rigidbody() const {
    return getComponent<Rigidbody>();
}

void ArcadeCar::awake() {
    if (wheels.empty()) wheels = findWheels(transform());  // colliders placed under the car
    addCarSounds(sounds_, gameObject());
    setCarSoundsOn(sounds_, enabled());  // made off: heard once it is switched on
}

void ArcadeCar::onEnable() {
    setCarSoundsOn(sounds_, true);
}

float ArcadeCar::combinedThrottle() {
    float t = accel;
    if (controlMode == ArcadeControl::Driver) {
        t -= accelBack;
        accelBack = 0;
    } else {
        t += accelFwd - accelBack;
        if (Engine::current().platform != "android") {
            const InputState& in = Engine::current().input();
            const float padThrottle = in.axis(kPadThrottle), padBrake = in.axis(kPadBrake);
            // The pad's axis replaces the key instead of adding to it: a half-pressed pedal with
            // the key held adds 0.5, not 1.5.
            if (padThrottle > 0)
                t += padThrottle;
            else if (in.action(Action::Throttle))
                t += 1;
            if (padBrake > 0)
                t -= padBrake;
            else if (in.action(Action::Brake))
                t -= 1;
        }
    }
    return std::clamp(t, -1.0f, 1.0f);
}

void ArcadeCar::fixedUpdate() {
    Rigidbody* rb = rigidbody();
    if (!rb) return;
    Vec3 vel = rb->velocity();
    speed = vel.magnitude() * 3.6f;
    if (rb->isKinematic) return;
    const CarSetting& s = carSetting;
    float dt = Time::fixedDeltaTime();
    Vec3 fwd = transform().forward();
    float vf = dot(vel, fwd);
    float kmh = vf * 3.6f;

    float t = combinedThrottle();
    if (spins_ > 0) t = 0;
    throttle_ = t;
    bool handbrake = brake;
    if (controlMode == ArcadeControl::Player && Engine::current().platform != "android")
        handbrake = handbrake || Engine::current().input().action(Action::Handbrake);

    // The reserve drains while shift is held, throttle or not: 100 lasts 4 seconds at 25 per
    // second and takes 12.5 to refill at 8. Once empty, it refills only after shift is released.
    if (shift && powerShift > 0)
        powerShift = std::max(0.0f, powerShift - s.shiftConsumption * dt);
    else if (!shift)
        powerShift = std::min(100.0f, powerShift + s.shiftRegeneration * dt);
    bool boosting = shift && powerShift > 0 && t > 0;
    float watts = std::max(0.0f, s.carPower + (boosting ? s.shiftPower : 0.0f)) * 1000;
    float limit = std::max(s.LimitForwardSpeed, 1.0f) * (boosting ? 1.15f : 1.0f);
    float reverseLimit = std::max(s.maxReverseSpeed, 1.0f);

    // Power over speed, fading out at the speed limits. Against the motion the pedal brakes.
    float force = 0, brakeAmount = 0;
    // At 120 kW and 20 m/s full throttle gives 6000 N; below 8 m/s it stays at 15000 before the
    // cap. With a limit of 220 km/h the fade is 1 up to 209, 0.5 at 214.5 and 0 at 220.
    if (t > 0) {
        if (kmh < -2)
            brakeAmount = t;
        else
            force = t * watts / std::max(vf, kMinDriveSpeed) *
                    Mathf::clamp01((limit - kmh) / (limit * 0.05f));
    } else if (t < 0) {
        // Reverse gets half the power and fades over its last tenth: with a limit of 40, full to
        // 36 km/h, half at 38.
        if (kmh > 2)
            brakeAmount = -t;
        else
            force = t * 0.5f * watts / std::max(-vf, kMinDriveSpeed) *
                    Mathf::clamp01((reverseLimit + kmh) / (reverseLimit * 0.1f));
    }
    float weight = rb->mass * 9.81f;
    // Caps the force at 1.2 times the weight: a 1000 kg car gets at most 11772 N, whatever its
    // power.
    force = std::clamp(force, -1.2f * weight, 1.2f * weight);
    float coast = t == 0 && !handbrake ? 0.03f * s.brakeTorque : 0.0f;

    steer_ = Mathf::moveTowards(steer_, std::clamp(steer, -1.0f, 1.0f), s.steerSpeed * dt);
    // With a limit of 220, 110 km/h gives the midpoint of 32 and 9 degrees, 20.5.
    float angle = Mathf::lerp(s.maxSteerAngle, s.highSpeedSteerAngle, speed / limit);

    int nDriven = 0;
    for (const CarWheel& w : wheels)
        if (w.collider && driven(w, s)) ++nDriven;
    for (const CarWheel& w : wheels) {
        if (!w.collider) continue;
        WheelCollider& wc = *w.collider;
        // Torque is force times radius, shared so that the driven wheels together yield the force:
        // 6000 N over four wheels of 0.35 m is 525 Nm each.
        wc.motorTorque =
            driven(w, s) && nDriven > 0 ? force / static_cast<float>(nDriven) * wc.radius : 0.0f;
        float b = brakeAmount * s.brakeTorque * (w.front ? 1.2f : 0.8f) + coast;
        if (!w.front && handbrake) b += s.handbrakeTorque;
        wc.brakeTorque = b;
        wc.steerAngle = w.front ? steer_ * angle : 0.0f;
        // Locked rear wheels lose side grip (a handbrake turn); a spinning car slides.
        float grip = 1;
        if (!w.front && handbrake) grip = 0.5f;
        // Comes after the handbrake case so that a spin's lower grip wins.
        if (spins_ > 0) grip = 0.3f;
        wc.sidewaysFriction.stiffness = grip;
    }

    applyAntiRoll(*rb, transform(), wheels, s.antiRoll);
    rb->addForce(-vel * (s.airDrag * vel.magnitude()));
    rb->addForce(-transform().up() * (s.downforce * vf * vf));
}

void ArcadeCar::update() {
    poseWheelModels(wheels);
    // No engine is modelled: the revs climb through each of five gears and drop at the
    // change, as a car accelerating through its gearbox sounds.
    constexpr int kGears = 5;
    const float top = std::max(1.0f, carSetting.LimitForwardSpeed);
    const float through = std::clamp(speed / top, 0.0f, 1.0f) * kGears;
    // At top speed the fraction of 5 would be 0 and the revs would drop, so they are held at 1. At
    // half speed, 2.5 gives third gear at half revs: pitch 0.8 + 0.35 + 0.12 = 1.27.
    const float inGear = through >= kGears ? 1.0f : through - std::floor(through);
    const float gear = std::min(through, static_cast<float>(kGears - 1));
    if (AudioSource* engine = sounds_.engine.get()) {
        engine->pitch = 0.8f + 0.7f * inGear + 0.06f * std::floor(gear);
        engine->volume = 0.35f + 0.4f * std::fabs(throttle_);
    }
    sounds_.ridden = controlMode == ArcadeControl::Player;
    feedCarSounds(sounds_, std::fabs(throttle_), wheelSlide(wheels, speed), speed);
}

void ArcadeCar::onCollisionEnter(const Collision& c) {
    playImpact(sounds_, c);
}

void ArcadeCar::onDisable() {
    setCarSoundsOn(sounds_, false);
    throttle_ = 0;
    for (const CarWheel& w : wheels) {
        if (!w.collider) continue;
        w.collider->motorTorque = 0;
        w.collider->brakeTorque = 0;
        w.collider->sidewaysFriction.stiffness = 1;
    }
}

}  // namespace nw
