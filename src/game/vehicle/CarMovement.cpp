// One smooth-stop routine is kept and paused while W is held, so a press during the coast
// holds the speed and the next release carries on from there.
#include "game/vehicle/CarMovement.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace game {

using nw::Key;
using nw::Input::getKey;
using nw::Input::getKeyUp;

// Drives a car from one speed, MySpeed, which the keys change and update() then turns into
// movement in the same frame. Accelrate() sets IsDriving, which both turns require, and
// SmoothStop() clears it only when the coast ends, so the car still steers while coasting.
// Straighten() takes out the yaw the turns gave Body, with straightYaw() choosing the end: 350
// goes on to 360, 10 goes back to 0.
float straightYaw(float yaw) {
    return yaw > 180 ? 360.0f : 0.0f;
}

void CarMovement::start() {
    temp = SmoothStop();
}

// The limit is tested before the thrust is added, so the speed can pass it by up to one step: with
// the defaults, 20 still passes and becomes 20.5, and the next call adds nothing.
void CarMovement::Accelrate() {
    if (MySpeed <= Speed) {
        IsDriving = true;
        MySpeed += AccelarationThrust;
    }
}

void CarMovement::Brake() {
    if (MySpeed >= 0) MySpeed -= 1;
}

void CarMovement::TurnRight() {
    if (!IsDriving) return;
    transform().translate(transform().right() * (5 * nw::Time::deltaTime()), true);
    if (Body && Body->localEulerAngles().y < SteerLimitRight) Body->rotate({0, 1, 0});
}

// Left lean is limited by counting: after 15 steps Body stops turning while the car still slides.
// update() zeroes the count when A or D is released.
void CarMovement::TurnLeft() {
    if (!IsDriving) return;
    transform().translate(-transform().right() * (5 * nw::Time::deltaTime()), true);
    if (TempCount != 15) {
        if (Body) Body->rotate({0, -1, 0});
        ++TempCount;
    }
}

void CarMovement::update() {
    float dt = nw::Time::deltaTime();
    if (getKey(Key::W)) {
        Accelrate();
        stopRoutine(temp);
    }
    if (getKeyUp(Key::W)) {
        // A finished coast is replaced: otherwise the car would never stop again.
        if (temp.done()) temp = SmoothStop();
        startRoutine(temp);
    }
    if (getKey(Key::S)) Brake();
    if (getKey(Key::D)) TurnRight();
    if (getKey(Key::A)) TurnLeft();
    if (getKeyUp(Key::A) || getKeyUp(Key::D)) {
        startRoutine(Straighten());
        TempCount = 0;
    }
    transform().translate(transform().forward() * (MySpeed * dt), true);
    // The spin follows MySpeed, so the wheels slow with the coast and stand still at 0.
    for (auto& w : Wheels)
        if (w) w->rotateAround(w->position(), transform().right(), MySpeed * 50 * dt);
}

nw::Routine<> CarMovement::SmoothStop() {
    nw::Log::info("Times");
    while (MySpeed > 0) {
        MySpeed -= 1;
        nw::Log::info("sdadasdaws");
        co_await nw::nextFrame();
    }
    // Steps of 1 can overshoot, as 0.5 becomes -0.5, so the speed is set to exactly 0.
    MySpeed = 0;
    IsDriving = false;
}

nw::Routine<> CarMovement::Straighten() {
    if (!Body) co_return;
    nw::Vec3 e = Body->localEulerAngles();
    nw::Vec3 target{e.x, straightYaw(e.y), e.z};
    for (int i = 0; i <= 20; ++i) {  // t = 0, 0.05, ..., 1: the last step lands on target
        float t = static_cast<float>(i) * 0.05f;
        // The yaw is read again each frame, so every blend starts from where the last one ended:
        // from 350 towards 360, t = 0.05 gives 350.5, then t = 0.1 gives 351.45.
        nw::Vec3 now = Body->localEulerAngles();
        if (target.y == 360 && now.y < 180) now.y += 360;  // already past straight
        Body->setLocalEulerAngles(nw::lerpUnclamped(now, target, t));
        co_await nw::nextFrame();
    }
}

const nw::WiringTable& CarMovement::wiring() {
    using C = CarMovement;
    static const auto w = nw::Wiring<C>()
                              .value(NW_NAMED(C, Speed))
                              .value(NW_NAMED(C, AccelarationThrust))
                              .value(NW_NAMED(C, GravityForce))
                              .list(NW_NAMED(C, Wheels))
                              .ref(NW_NAMED(C, Body))
                              .value(NW_NAMED(C, SteerLimitLeft))
                              .value(NW_NAMED(C, SteerLimitRight))
                              .op(NW_NAMED(C, Accelrate))
                              .op(NW_NAMED(C, Brake))
                              .op(NW_NAMED(C, TurnRight))
                              .op(NW_NAMED(C, TurnLeft));
    return w.table();
}

}  // namespace game
