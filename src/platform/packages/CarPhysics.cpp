// Driving the package's car: inputs to wheel torques and steering every physics step,
// nitro, anti-roll and aerodynamics; engine sound and wheel visuals every frame.
#include "platform/packages/CarPhysics.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/PedalButton.h"
#include "platform/packages/PhysicsSettings.h"
#include "platform/packages/SteeringWheel.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace nw {

namespace {

// Fraction of the top speed up to which the engine gives its full torque.
constexpr float kPowerKnee = 0.5f;
// Boost input while the nitro control is held, and above which a boost runs.
constexpr float kBoostHeld = 2.5f;
constexpr float kBoostThreshold = 1.75f;

float pedal(const Ref<PedalButton>& p) {
    return p ? p->input : 0.0f;
}

bool touchControls() {
    return Engine::current().platform == "android" || physicsSettings().useMobileController;
}

}  // namespace

Rigidbody* CarPhysics::rigidbody() const {
    return getComponent<Rigidbody>();
}

void CarPhysics::awake() {
    const bool wired = static_cast<bool>(engineSoundSource);  // its volume is the scene's
    if (!wired && engineClip) {
        AudioSource& src = addPlacedSource(gameObject(), 8, 150);
        src.clip = engineClip;
        src.loop = true;
        engineSoundSource = &src;
    }
    sounds_.engine = engineSoundSource;
    addCarSounds(sounds_, gameObject());
    engineSoundSource = sounds_.engine;
    if (!wired) engineSoundSource->volume = minEngineSoundVolume;
    setCarSoundsOn(sounds_, enabled());  // made off: heard once it is switched on
    if (!NoSSound) NoSSound = synthClip("nitroRoar");
    if (wheels.empty()) wheels = findWheels(transform());  // colliders placed under the car
    float front = 0, rear = 0;
    int nf = 0, nr = 0;
    for (const CarWheel& w : wheels) {
        if (!w.collider) continue;
        float z = transform().inverseTransformPoint(w.collider->transform().position()).z;
        (w.front ? front : rear) += z;
        ++(w.front ? nf : nr);
    }
    if (nf > 0 && nr > 0)
        wheelbase_ = std::max(0.5f, front / static_cast<float>(nf) - rear / static_cast<float>(nr));
}

void CarPhysics::readPlayerInput() {
    bool nitroHeld = nitroPedal && nitroPedal->pressing;
    keySteering_ = false;
    if (touchControls()) {
        throttleInput = pedal(gasPedal);
        brakeInput = pedal(brakePedal);
        handbrakeInput = pedal(handbrakePedal);
        // The scheme chosen in the settings steers; pedals still steer when nothing else can.
        float pedals = std::clamp(pedal(rightPedal) - pedal(leftPedal), -1.0f, 1.0f);
        switch (physicsSettings().mobileController) {
            case MobileController::SteeringWheel:
                steerInput = steeringWheel ? steeringWheel->input : pedals;
                break;
            case MobileController::Gyro:
                steerInput = tiltSteer();
                break;
            case MobileController::TouchScreen:
                steerInput = pedals;
                break;
        }
    } else {
        // Keys, or an on-screen pedal that code holds down (a pad, a finishing sequence).
        const InputState& in = Engine::current().input();
        auto key = [&](Action a) { return in.action(a) ? 1.0f : 0.0f; };
        // A pad's triggers and stick by how far they are pushed: while one is, it speaks for
        // its control instead of the on/off key its push also presses (for the menus).
        const float padThrottle = in.axis(kPadThrottle), padBrake = in.axis(kPadBrake);
        const float padSteer = in.axis(kPadSteer);
        throttleInput =
            std::max(padThrottle > 0 ? padThrottle : key(Action::Throttle), pedal(gasPedal));
        brakeInput = std::max(padBrake > 0 ? padBrake : key(Action::Brake), pedal(brakePedal));
        handbrakeInput = std::max(key(Action::Handbrake), pedal(handbrakePedal));
        // A scheme chosen in the settings steers along with the keys: the wheel dragged with
        // the mouse, or tilt from the mouse's place across the screen.
        float scheme = 0;
        if (physicsSettings().mobileController == MobileController::Gyro)
            scheme = tiltSteer();
        else if (physicsSettings().mobileController == MobileController::SteeringWheel &&
                 steeringWheel)
            scheme = steeringWheel->input;
        float side = pedal(rightPedal) - pedal(leftPedal);
        const float keys = padSteer != 0 ? padSteer : key(Action::Right) - key(Action::Left);
        steerInput = std::clamp(keys + side + scheme, -1.0f, 1.0f);
        // The stick already gives as much lock as it is pushed: the keys' ramp is not for it.
        keySteering_ = side == 0 && scheme == 0 && padSteer == 0;
        nitroHeld = nitroHeld || in.action(Action::Nitro);
    }
    // Only the control's own edges touch the boost, so the game's nitro code may drive it too.
    if (nitroHeld)
        boostInput = kBoostHeld;
    else if (nitroKeyHeld_)
        boostInput = 1;
    nitroKeyHeld_ = nitroHeld;
}

bool CarPhysics::boosting() const {
    return useNOS && canControl && boostInput > kBoostThreshold && throttleInput >= 0.8f && NoS > 5;
}

void CarPhysics::nitroRoutine(float dt) {
    if (boosting()) {
        NoS = std::max(0.0f, NoS - NoSConsumption * dt);
        NoSRegenerateTime = 0;
    } else {
        if (NoS < 100 && NoSRegenerateTime > 1)
            NoS = std::min(100.0f, NoS + NoSConsumption / 1.75f * dt);
        NoSRegenerateTime += dt;
    }
}

void CarPhysics::fixedUpdate() {
    Rigidbody* rb = rigidbody();
    if (!rb) return;
    float dt = Time::fixedDeltaTime();
    if (baseDrag_ < 0) baseDrag_ = rb->drag;
    if (rb->drag > baseDrag_) rb->drag = std::max(baseDrag_, rb->drag - dragRecovery * dt);
    if (canControl && !externalInput)
        readPlayerInput();
    else
        keySteering_ = false;
    if (!canControl) {
        throttleInput = brakeInput = steerInput = handbrakeInput = 0;
    }
    Vec3 fwd = transform().forward();
    Vec3 vel = rb->velocity();
    float ms = dot(vel, fwd);
    speed = ms * 3.6f;
    float aspeed = std::fabs(speed);

    // Reverse: the brake pedal turns into reverse once the car (almost) stands.
    float throttle = std::clamp(throttleInput, 0.0f, 1.0f);
    float brake = std::clamp(brakeInput, 0.0f, 1.0f);
    bool reversing = brake > 0.1f && throttle < 0.1f && speed < 3;
    float torque = 0;
    float limit = maxspeed * (boosting_ ? 1.25f : 1.0f);
    if (reversing) {
        torque = -engineTorque * 0.6f * brake * Mathf::clamp01((maxReverseSpeed + speed) / 5);
        brake = 0;
    } else {
        // Full torque up to the knee, then constant power (torque falling as 1 / speed), as
        // a geared engine gives: strong launches, and no wheelspin at motorway speeds that
        // would take the rear tyres' side grip away.
        float knee = std::max(limit * kPowerKnee, 1.0f);
        float curve = aspeed > knee ? knee / aspeed : 1.0f;
        torque =
            engineTorque * throttle * curve * Mathf::clamp01((limit - speed) / (limit * 0.08f));
        if (speed < -1 && throttle > 0) {  // throttle while rolling back brakes first
            brake = std::max(brake, throttle);
            torque = 0;
        }
    }
    float engineBrake = throttle < 0.05f && !reversing ? 0.04f * brakeTorque : 0.0f;

    bool keys = keySteerAssist && keySteering_;
    float steerTarget = std::clamp(steerInput, -1.0f, 1.0f);
    steer_ = steerTowards(steerTarget, dt);
    float cornering = keyCornering * (1 + keyTapBoost * tapShare(steerTarget, dt));
    float angle = Mathf::lerp(steerAngle, highSpeedSteerAngle, aspeed / std::max(maxspeed, 1.0f));
    // The wheel angle at which the car corners at that many m/s² on its path (Ackermann).
    if (keys && std::fabs(ms) > 1)
        angle = std::min(angle, std::atan(wheelbase_ * cornering / (ms * ms)) * kRad2Deg);

    int driven = 0;
    for (const CarWheel& w : wheels)
        if (w.collider && (drive == DriveWheels::All || w.front == (drive == DriveWheels::Front)))
            ++driven;
    float wheelKmh = 0;  // surface speed of the fastest driven wheel
    for (const CarWheel& w : wheels) {
        if (!w.collider) continue;
        WheelCollider& wc = *w.collider;
        bool isDriven = drive == DriveWheels::All || w.front == (drive == DriveWheels::Front);
        wc.motorTorque = isDriven && driven > 0 ? torque / static_cast<float>(driven) : 0.0f;
        float b = brake * brakeTorque * (w.front ? 0.6f : 0.4f) + engineBrake * 0.25f;
        if (!w.front) b += handbrakeInput * handbrakeTorque;
        wc.brakeTorque = b;
        wc.steerAngle = w.front ? steer_ * angle : 0.0f;
        // Locked rear wheels lose their side grip, which is what makes a handbrake turn.
        wc.sidewaysFriction.stiffness = !w.front && handbrakeInput > 0.5f ? 0.55f : 1.0f;
        if (isDriven)
            wheelKmh = std::max(wheelKmh, std::fabs(wc.rpm()) * wc.radius * (2 * kPi / 60) * 3.6f);
    }
    // A gearbox-free engine: revs rise with the driven wheels' speed (so wheelspin revs it
    // up) and with the throttle.
    float revSpeed = std::max(aspeed, wheelKmh);
    float target = minEngineRPM + (maxEngineRPM - minEngineRPM) *
                                      Mathf::clamp01(0.75f * revSpeed / std::max(maxspeed, 1.0f) +
                                                     0.25f * throttle);
    engineRPM += (target - engineRPM) * std::min(1.0f, 6 * dt);

    if (keys) settleYaw(*rb, ms, steer_ * angle, dt);
    applyAntiRoll(*rb, transform(), wheels, antiRoll);
    rb->addForce(-vel * (airDrag * vel.magnitude()));
    rb->addForce(-transform().up() * (downforce * ms * ms));

    // The reserve: the game's own routine when it has one, else the package's.
    if (useNOS) {
        if (nitroStep)
            nitroStep();
        else
            nitroRoutine(dt);
    }
    boosting_ = boosting();
    if (boosting_) rb->addForce(fwd * (nitroForce * (boostInput - 1)), ForceMode::Acceleration);
}

float CarPhysics::steerTowards(float target, float dt) const {
    if (!keySteerAssist || !keySteering_)
        return steer_ + std::clamp(target - steer_, -4 * dt, 4 * dt);
    // Back toward the centre (or across it) at the return rate, out at the steering rate;
    // a press bites at once, so a tap shorter than the ramp still turns the wheels.
    bool returning = std::fabs(target) < std::fabs(steer_) || target * steer_ < 0;
    float rate = (returning ? keyReturnRate : keySteerRate) * dt;
    float from = steer_;
    if (!returning && std::fabs(target) > 0 && std::fabs(from) < keyTapBite)
        from = std::copysign(keyTapBite, target);
    return from + std::clamp(target - from, -rate, rate);
}

float CarPhysics::tapShare(float target, float dt) {
    if (!keySteerAssist || !keySteering_ || keyTapTime <= 0) {
        pressHeld_ = 0;
        return 0;
    }
    // A press starts when a key steers from the centre or across it; the time it has been
    // held stays while the wheels come back, so the return eases out from where it was.
    if (target != 0) {
        if (target * pressSide_ <= 0 || steer_ * target <= 0) pressHeld_ = 0;
        pressSide_ = target;
        pressHeld_ += dt;
    } else if (steer_ == 0) {
        pressSide_ = 0;
    }
    return std::max(0.0f, 1 - pressHeld_ / keyTapTime);
}

void CarPhysics::settleYaw(Rigidbody& rb, float ms, float wheelAngle, float dt) {
    int grounded = 0;
    for (const CarWheel& w : wheels)
        if (w.collider && w.collider->isGrounded()) ++grounded;
    if (grounded < 3) return;  // in the air or tipping: leave the body alone
    float wanted = ms * std::tan(wheelAngle * kDeg2Rad) / wheelbase_;
    Vec3 w = rb.angularVelocity();
    Vec3 up = transform().up();
    float yaw = dot(w, up);
    rb.setAngularVelocity(w + up * ((wanted - yaw) * std::min(1.0f, keyYawSettle * dt)));
}

void CarPhysics::update() {
    poseWheelModels(wheels);
    if (engineSoundSource) {
        AudioSource& src = *engineSoundSource;
        float k = Mathf::inverseLerp(minEngineRPM, maxEngineRPM, engineRPM);
        src.pitch = Mathf::lerp(minEngineSoundPitch, maxEngineSoundPitch, k);
        src.volume = Mathf::lerp(minEngineSoundVolume, maxEngineSoundVolume,
                                 0.5f * k + 0.5f * Mathf::clamp01(throttleInput));
        if (!src.isPlaying() && src.clip && src.isActiveAndEnabled()) src.play();
    }
    sounds_.ridden = !externalInput;
    if (NoSSource) NoSSource->dopplerLevel = sounds_.ridden ? 0.0f : 1.0f;
    feedCarSounds(sounds_, canControl ? Mathf::clamp01(throttleInput) : 0,
                  wheelSlide(wheels, speed), speed);
}

void CarPhysics::onEnable() {
    setCarSoundsOn(sounds_, true);
}

void CarPhysics::onDisable() {
    setCarSoundsOn(sounds_, false);
}

void CarPhysics::onCollisionEnter(const Collision& c) {
    playImpact(sounds_, c);
}

}  // namespace nw
