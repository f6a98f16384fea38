// The boost condition is the package's own (boost input above 1.75, throttle at least
// 0.8, reserve above 5); only the reserve's bookkeeping and its effects are the game's.
#include "game/vehicle/NitroReserve.h"

#include <algorithm>

#include "game/mission/GameManager.h"
#include "game/progress/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarSounds.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/store/PrefStore.h"

namespace game {

namespace {
constexpr float kFovStep = 3;
}

// Does nothing without a car on this object. Otherwise hands the car a closure that runs step(),
// so no update method here drives the reserve.
void NitroReserve::awake() {
    car_ = getComponent<nw::CarPhysics>();
    if (!car_) return;
    car_->useNOS = true;
    // A reserve behaviour removed from the car leaves the car with nitro off.
    car_->nitroStep = [self = nw::Ref<NitroReserve>(this), car = car_] {
        if (self)
            self->step();
        else if (car)
            car->useNOS = false;
    };
}

// Null when no camera is wired and the mission has none, or its main camera has no chase
// component, so the caller must check.
nw::ChaseCamera* NitroReserve::camera() const {
    if (chase) return chase.get();
    GameManager* gm = GameManager::instance.get();
    return gm && gm->maincam ? gm->maincam->getComponent<nw::ChaseCamera>() : nullptr;
}

// Waits a moment, then looks the camera up afresh, since it may have changed during the wait. The
// limit is tested before the step is added, so a view at 100 still goes to 103 and one at 60 down
// to 57.
nw::Routine<> NitroReserve::widen(float degrees) {
    co_await nw::Wait{0.01f};
    nw::ChaseCamera* cam = camera();
    if (!cam) co_return;
    if (degrees > 0 && cam->maximumFOV <= 100) cam->maximumFOV += degrees;
    if (degrees < 0 && cam->maximumFOV >= 60) cam->maximumFOV += degrees;
}

void NitroReserve::step() {
    if (!car_) return;
    nw::CarPhysics& car = *car_;
    float dt = nw::Time::fixedDeltaTime();
    // Made on the first step only; later steps find the source stored in the car.
    if (!car.NoSSource) {
        // Heard from the car, like its engine.
        auto& src = nw::addPlacedSource(gameObject(), 8, 150);
        src.clip = car.NoSSound;
        src.loop = true;
        car.NoSSource = &src;
    }
    bool inMenu = nw::prefs().getInt(keys::Sceneno) == 1;
    // The menu scene has no bar to fill; fillAmount takes a fraction, so a reserve of 40 shows as
    // 0.4.
    if (!inMenu)
        if (GameManager* gm = GameManager::instance.get(); gm && gm->Nosbar)
            gm->Nosbar->fillAmount = car.NoS / 100;
    bool boosting = car.boostInput > 1.75f && car.throttleInput >= 0.8f && car.NoS > 5;
    if (boosting) {
        car.NoS = std::max(0.0f, car.NoS - car.NoSConsumption * dt);
        // Held at zero through the boost, so the refill delay counts from its last step.
        car.NoSRegenerateTime = 0;
        startRoutine(widen(kFovStep));
        if (!car.NoSSource->isPlaying()) car.NoSSource->play();
    } else {
        // Refills at the drain rate divided by 1.75: a consumption of 35 drains 35 a second and
        // gives back 20. The timer must have passed one second first, and the reserve stops at
        // 100.
        if (car.NoS < 100 && car.NoSRegenerateTime > 1)
            car.NoS = std::min(100.0f, car.NoS + car.NoSConsumption / 1.75f * dt);
        car.NoSRegenerateTime += dt;
        if (!inMenu) startRoutine(widen(-kFovStep));
        if (car.NoSSource->isPlaying()) car.NoSSource->stop();
    }
}

}  // namespace game
