// Android takes the on-screen button; other platforms take the key (or the button held
// with the mouse). Both drain the bar, stop at an empty bar and refill it in free ride.
#include "game/vehicle/VehicleNitro1.h"

#include "game/mission/GameManager.h"
#include "game/progress/Keys.h"
#include "game/progress/SceneHelpers.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/PedalButton.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PrefStore.h"

namespace game {

// Turns the nitro button or key into a push on the car, a draining bar, a wider view and burning
// afterburners. update() follows presses and gives the Impulse mode its push, while fixedUpdate()
// refills the bar and then runs the Acceleration boost. Emptiness is read from the game manager's
// bar but nitrobar is the one drained and refilled, so the cut-off relies on both naming the same
// image. NitroClicked is shared by all instances.
bool VehicleNitro1::NitroClicked = false;

namespace {

// A full bar lasts about 5.7 seconds of boost (1 / 0.175).
constexpr float kDrainPerSecond = 0.175f;
// Once refilling starts, an empty bar is full in 0.2 seconds.
constexpr float kRefillPerSecond = 5;
constexpr float kRefillDelay = 3;
constexpr float kEmpty = 0.01f;

bool onAndroid() {
    return nw::Engine::current().platform == "android";
}

// Null when there is no game manager or it has no bar, so callers must check.
nw::Image* missionBar() {
    GameManager* gm = GameManager::instance.get();
    return gm ? gm->Nosbar.get() : nullptr;
}

bool freeRide() {
    GameManager* gm = GameManager::instance.get();
    return gm && gm->currentMode == 1;
}

nw::Camera* mainCamera() {
    GameManager* gm = GameManager::instance.get();
    return gm && gm->maincam ? gm->maincam->getComponent<nw::Camera>() : nullptr;
}

}  // namespace

void VehicleNitro1::onEnable() {
    body_ = getComponent<nw::Rigidbody>();
}

void VehicleNitro1::start() {
    // The flag is static and outlives a scene, so a press from the last one must be cleared here.
    NitroClicked = false;
    nitroresttime = 0;
}

// Without a mission bar the answer is false, and boosting is then not limited by it.
bool VehicleNitro1::barEmpty() const {
    nw::Image* bar = missionBar();
    return bar && bar->fillAmount <= kEmpty;
}

void VehicleNitro1::update() {
    bool pressed = nitroButton && nitroButton->pressing;
    if (onAndroid()) {
        // The button's own press and release, including a pad holding it down.
        if (pressed && !buttonWasPressed_) NitroButtonClickedDown1();
        if (!pressed && buttonWasPressed_) NitroButtonClickedUp1();
        if (mode == Mode::Impulse && NitroClicked && body_)
            body_->addForce(transform().forward() * value, nw::ForceMode::VelocityChange);
        if (barEmpty()) {
            NitroClicked = false;
            // With a stored mode of 0 the button is hidden as well; a pickup shows it again in
            // onTriggerEnter().
            if (nw::prefs().getInt(keys::Mode) == 0)
                if (GameManager* gm = GameManager::instance.get()) setActive(gm->nosbtn, false);
        }
    } else if (mode == Mode::Impulse && nw::Input::getActionDown(key)) {
        NitroClicked = true;
        if (body_) body_->addForce(transform().forward() * value, nw::ForceMode::VelocityChange);
    }
    // Kept for the next frame, so that a press and a release are each acted on once.
    buttonWasPressed_ = pressed;
}

// Refilling needs free ride and a bar that has been below full for 3 seconds on end. The wait
// counts time below full, not time since the last boost. After it, a 0.02 second step adds 0.1,
// and a full bar sets the wait back to 0.
void VehicleNitro1::refill(float dt) {
    nw::Image* bar = missionBar();
    bool below = bar && bar->fillAmount < 1;
    if (freeRide() && below)
        nitroresttime += dt;
    else
        nitroresttime = 0;
    if (below && freeRide() && nitroresttime >= kRefillDelay && nitrobar)
        nitrobar->fillAmount = std::min(1.0f, nitrobar->fillAmount + kRefillPerSecond * dt);
}

// Called once per physics step while boosting; at 0.02 seconds a step takes 0.0035 off the bar.
void VehicleNitro1::boost(float dt) {
    if (nitrobar)
        nitrobar->fillAmount = std::max(0.0f, nitrobar->fillAmount - kDrainPerSecond * dt);
    NitroButtonClickedDown1();
    if (body_) body_->addForce(transform().forward() * value, nw::ForceMode::Acceleration);
}

void VehicleNitro1::fixedUpdate() {
    float dt = nw::Time::fixedDeltaTime();
    // An empty bar pushes nothing, on every platform.
    refill(dt);
    if (onAndroid()) {
        if (mode == Mode::Acceleration && NitroClicked && !barEmpty()) boost(dt);
        // Runs on every step without a press, which lets the camera narrow bit by bit instead of
        // in one jump.
        if (!NitroClicked) {
            isNitro = false;
            NitroButtonClickedUp1();
        }
        return;
    }
    bool held = nw::Input::getAction(key) || (nitroButton && nitroButton->pressing);
    // There are three outcomes: a boost; its end, on release or on an empty bar; and, for Impulse
    // with the key still held, no change until release.
    if (mode == Mode::Acceleration && held && !barEmpty()) {
        isNitro = true;
        boost(dt);
    } else if (!held || mode == Mode::Acceleration) {
        // Must be cleared first, because NitroButtonClickedUp1() narrows the camera only while
        // isNitro is false.
        isNitro = false;
        NitroButtonClickedUp1();
    }
}

void VehicleNitro1::NitroButtonClickedDown1() {
    NitroClicked = true;
    if (nw::Camera* cam = mainCamera(); cam && cam->fieldOfView < EndLook) {
        cam->fieldOfView += 40 * nw::Time::deltaTime();
        if (cam->fieldOfView > EndLook) cam->fieldOfView = EndLook;
    }
    setActive(Car1AfterBurner1, true);
    setActive(Car1AfterBurner2, true);
}

void VehicleNitro1::NitroButtonClickedUp1() {
    if (!isNitro)
        if (nw::Camera* cam = mainCamera(); cam && cam->fieldOfView > startLook) {
            // Narrowing is faster than widening: 1.2 degrees a call at 0.02 seconds, down to
            // startLook.
            cam->fieldOfView -= 60 * nw::Time::deltaTime();
            if (cam->fieldOfView < startLook) cam->fieldOfView = startLook;
        }
    NitroClicked = false;
    setActive(Car1AfterBurner1, false);
    setActive(Car1AfterBurner2, false);
}

void VehicleNitro1::onTriggerEnter(nw::Collider& other) {
    nw::GameObject& pickup = other.gameObject();
    // Pickups must carry the tag exactly as spelled here.
    if (!pickup.compareTag("Nitor")) return;
    if (nitrobar) nitrobar->setEnabled(true);
    playEffect(nitroparticles);
    playAudio(nitroparticles);
    GameManager* gm = GameManager::instance.get();
    if (nw::Image* bar = missionBar()) bar->fillAmount = 1;
    if (gm) setActive(gm->nosbtn, true);
    reactivenitro = pickup;
    pickup.setActive(false);
    invoke(&VehicleNitro1::Reactive, 3);
}

void VehicleNitro1::Reactive() {
    setActive(reactivenitro, true);
}

const nw::WiringTable& VehicleNitro1::wiring() {
    using V = VehicleNitro1;
    // Built on the first call and shared by every instance.
    static const auto w = nw::Wiring<V>()
                              .value(NW_NAMED(V, value))
                              .value(NW_NAMED(V, startLook))
                              .value(NW_NAMED(V, EndLook))
                              .ref(NW_NAMED(V, nitrobar))
                              .ref(NW_NAMED(V, Car1AfterBurner1))
                              .ref(NW_NAMED(V, Car1AfterBurner2))
                              .ref(NW_NAMED(V, nitroparticles))
                              .ref(NW_NAMED(V, nitroButton))
                              .op(NW_NAMED(V, NitroButtonClickedDown1))
                              .op(NW_NAMED(V, NitroButtonClickedUp1));
    return w.table();
}

}  // namespace game
