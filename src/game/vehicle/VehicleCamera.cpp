// Per-frame order matters: keys, the reset cool-down, the display and field of view,
// then the view key and the camera's placement.
#include "game/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "game/vehicle/M_VehicleController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/PedalButton.h"
#include "platform/packages/PoliceLights.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ScreenCapture.h"

namespace game {

namespace {
// Keeps the camera on the player's car and passes the player's input on to it. Each update() reads
// the keys, forwards pedal changes, refreshes the display and places the camera last, so the view
// reflects that frame's input. The arcade drivetrain is looked up again every frame, while the
// controller and the rigid body are found once in start(). Nitro and reset each hold a field that
// blocks a repeat: a timed call frees nitro, and a countdown in update() frees reset.
constexpr float kNitroSeconds = 8;
constexpr float kNitroMinSpeed = 50;
constexpr float kNitroPower = 50;
constexpr float kResetForce = 500000;
constexpr float kResetCoolDown = 2;
// Further than any car goes in a frame: the car was put somewhere else.
constexpr float kJump = 8;
}  // namespace

// One degree is added per 10 units of speed on top of 60, so 150 gives 75, and from 300 upwards
// the view stays at 90. A negative speed still gives 60.
float vehicleCameraFov(float speed) {
    return std::clamp(speed / 10 + 60, 60.0f, 90.0f);
}

// Runs before the frame's other steps, so they all see the target's present drivetrain, or none.
void VehicleCamera::lookUp() {
    if (!target) return;
    carScript = target->gameObject().getComponent<nw::ArcadeCar>();
}

// The target must be set before this runs: the controller and the body are not looked up again,
// and without them pedals and reset do nothing.
void VehicleCamera::start() {
    if (!target) return;
    lookUp();
    m_carScript = target->gameObject().getComponent<M_VehicleController>();
    body_ = target->gameObject().getComponent<nw::Rigidbody>();
    // This is a copy, so views added to the car's own list later are not seen here.
    if (carScript) cameraSwitchView = carScript->carSetting.cameraSwitchView;
}

void VehicleCamera::update() {
    if (!target) return;
    lookUp();
    using nw::Action;
    using nw::Input::getActionDown;
    using nw::Input::getKeyDown;
    // Only a drivetrain that exists and is switched off counts as held. With no drivetrain the
    // keys still pass, and the operations make their own checks.
    const bool held = carScript && !carScript->enabled();
    if (!held && (getKeyDown(nw::Key::G) || getKeyDown(nw::Key::PadLeftShoulder))) RestCar();
    if (restartOnR && getActionDown(Action::Reset)) Restart();
    if (getKeyDown(nw::Key::E) || getKeyDown(nw::Key::PadRightShoulder)) PoliceLightSwitch();
    if (!held && getActionDown(Action::Nitro)) ActiveNitro();
    if (!screenshotName.empty() && getActionDown(Action::Screenshot))
        nw::ScreenCapture::captureToScreenshots(screenshotName);
    // The countdown must land on exactly 0, because RestCar() tests for that value. With 0.01 left
    // and a 0.016 second frame, the plain difference would be -0.006 and reset would stay blocked.
    if (restTime != 0) restTime = std::max(0.0f, restTime - nw::Time::deltaTime());
    forwardPedals();
    ShowCarUI();
    if (auto* cam = getComponent<nw::Camera>())
        cam->fieldOfView = vehicleCameraFov(carScript ? carScript->speed : 0);
    // The switch comes before place(), so the new view shows in the same frame.
    if (getActionDown(Action::Camera)) CameraSwitch();
    place();
}

// Each pedal is compared with the value last sent, kept in pedals_. These start at 0, so an
// untouched pedal sends nothing.
void VehicleCamera::forwardPedals() {
    // Only changes are forwarded, so the keyboard keeps the car while no pedal moves.
    auto moved = [](const nw::Ref<nw::PedalButton>& p, float& last) {
        if (!p || p->input == last) return false;
        last = p->input;
        return true;
    };
    PedalInputs& last = pedals_;
    if (moved(accelPedal, last.accel)) CarAccelForward(last.accel);
    if (moved(backPedal, last.back)) CarAccelBack(last.back);
    bool steer = moved(leftPedal, last.left);
    // moved() stands first so that it runs even when the left pedal has changed. The other way
    // round, the right pedal's stored value would be skipped and the steering below would use an
    // old one.
    steer = moved(rightPedal, last.right) || steer;
    // Right counts as positive: left fully down alone gives -1, both fully down give 0.
    if (steer) CarSteer(last.right - last.left);
    if (moved(handBrakePedal, last.handBrake)) CarHandBrake(last.handBrake > 0.5f);
}

void VehicleCamera::place() {
    float dt = nw::Time::deltaTime();
    nw::Transform& cam = transform();
    // Switch 0 is the follow view, and 1 upwards picks entry Switch - 1 of the list. A view whose
    // reference is empty leaves the camera where it was.
    if (Switch >= 1 && static_cast<size_t>(Switch) <= cameraSwitchView.size()) {
        const auto& view = cameraSwitchView[static_cast<size_t>(Switch - 1)];
        if (!view) return;
        cam.setPosition(view->position());
        // The position is taken over at once but the rotation is eased: a 0.02 second frame blends
        // in a tenth of the remaining turn.
        cam.setRotation(nw::lerp(cam.rotation(), view->rotation(), dt * 5));
        return;
    }
    nw::Vec3 now = cam.eulerAngles();
    nw::Vec3 car = target->eulerAngles();
    // After a put-back the camera is behind the car at once, not swinging round to it.
    bool jumped = placedOnce_ && nw::distance(lastTargetAt_, target->position()) > kJump;
    // Stored only in the follow view. On return from a fixed view the car is compared with its
    // place at the last follow frame, so if it is now more than 8 units away the camera snaps
    // behind it.
    lastTargetAt_ = target->position();
    // Keeps the first follow frame from counting as a jump, since no earlier position exists then.
    placedOnce_ = true;
    if (jumped) {
        now = {car.x + Angle, car.y, 0};
        // Leftover damping speed would swing the camera away from the angle just set.
        xVelocity = yVelocity = 0;
    }
    float pitch = nw::Mathf::smoothDampAngle(now.x, car.x + Angle, xVelocity, smooth, dt);
    float yaw = nw::Mathf::smoothDampAngle(now.y, car.y, yVelocity, smooth, dt);
    // Roll is fixed at 0, so the horizon stays level when the car leans.
    cam.setRotation(nw::Quat::euler(pitch, yaw, 0));
    // Uses the rotation set just above, so the order matters. With the defaults the camera sits 5
    // units back from a point 1 unit above the car.
    cam.setPosition(target->position() + nw::Vec3{0, height, 0} +
                    cam.rotation() * nw::Vec3::back() * distance);
}

void VehicleCamera::CarAccelForward(float amount) {
    if (target && m_carScript) m_carScript->CarAccelForward(amount);
}

void VehicleCamera::CarAccelBack(float amount) {
    if (target && m_carScript) m_carScript->CarAccelBack(amount);
}

void VehicleCamera::CarSteer(float amount) {
    if (target && m_carScript) m_carScript->CarSteer(amount);
}

// Sets the drivetrain's flag directly, unlike the pedals and steering, which go through the
// controller.
void VehicleCamera::CarHandBrake(bool HBrakeing) {
    if (carScript) carScript->brake = HBrakeing;
}

void VehicleCamera::CarShift(bool Shifting) {
    if (carScript) carScript->shift = Shifting;
}

void VehicleCamera::ActiveNitro() {
    // Refused while a boost is running, when none is left or below speed 50; exactly 50 is enough.
    if (!carScript || isShifting || nitroCount == 0 || carScript->speed < kNitroMinSpeed) return;
    carScript->shift = true;
    for (auto& ps : carScript->carParticles.shiftParticles)
        if (ps) ps->play();
    // DeactiveNitro() takes the same amount off again, so both must use the one constant.
    // isShifting keeps a second boost from adding another 50 on top.
    carScript->carSetting.carPower += kNitroPower;
    isShifting = true;
    --nitroCount;
    if (CarUI.nitroText) CarUI.nitroText->text = std::to_string(nitroCount);
    if (m_carScript && m_carScript->psNitro) m_carScript->psNitro->play();
    invoke(&VehicleCamera::DeactiveNitro, kNitroSeconds);
}

// Reverses what ActiveNitro() switched on, but does not give the used boost back.
void VehicleCamera::DeactiveNitro() {
    if (!carScript) return;
    carScript->shift = false;
    isShifting = false;
    for (auto& ps : carScript->carParticles.shiftParticles)
        if (ps) ps->stop();
    if (m_carScript && m_carScript->psNitro) m_carScript->psNitro->stop();
    carScript->carSetting.carPower -= kNitroPower;
}

// Pushes the car up and sets it level, heading where the camera faces rather than where the car
// did. Ignored until the cool-down has run out.
void VehicleCamera::RestCar() {
    if (restTime != 0 || !body_) return;
    body_->addForce(nw::Vec3::up() * kResetForce);
    body_->moveRotation(nw::Quat::euler(0, transform().eulerAngles().y, 0));
    restTime = kResetCoolDown;
}

// Steps through the follow view and each fixed view in turn: with two fixed views, 0, 1, 2 and
// back to 0. With none it stays at 0.
void VehicleCamera::CameraSwitch() {
    ++Switch;
    if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

void VehicleCamera::PoliceLightSwitch() {
    if (!target) return;
    auto* lights = target->gameObject().getComponent<nw::PoliceLights>();
    if (!lights) return;
    // Changed only once the lights are found, so a car without them keeps its value.
    PLValue = PLValue == 0 ? 1 : 0;
    lights->activeLight = PLValue == 1;
}

void VehicleCamera::Restart() {
    nw::Engine& e = nw::Engine::current();
    e.loadScene(e.activeScene().name());
}

void VehicleCamera::ShowCarUI() {
    if (!carScript) return;
    if (CarUI.speedText)
        CarUI.speedText->text = std::to_string(static_cast<int>(std::trunc(carScript->speed)));
    // The bar is scaled by a fraction: a powerShift of 40 gives a width of 0.4.
    if (CarUI.barShiftGUI)
        CarUI.barShiftGUI->transform().setLocalScale({carScript->powerShift / 100, 1, 1});
}

namespace {
// A widget of the CarUI record, wired by object name.
template <class X>
std::function<bool(VehicleCamera&, const std::string&, const nw::WireContext&)> uiField(
    nw::Ref<X> CarUIClass::*member) {
    // The returned function keeps the member pointer, so one template serves both image and text
    // widgets. When the object or its component is missing, it reports an error and leaves the
    // field as it was.
    return [member](VehicleCamera& v, const std::string& name, const nw::WireContext& ctx) {
        nw::GameObject* o = ctx.find(name);
        X* x = o ? o->getComponent<X>() : nullptr;
        if (!x) {
            ctx.error("no object named \"" + name + "\" with the widget's component");
            return false;
        }
        v.CarUI.*member = nw::Ref<X>(*x);
        return true;
    };
}
}  // namespace

const nw::WiringTable& VehicleCamera::wiring() {
    using V = VehicleCamera;
    // Built on the first call and shared afterwards. The three widgets need custom entries because
    // they live inside CarUI, not directly in the class.
    static const auto w = nw::Wiring<V>()
                              .ref(NW_NAMED(V, target))
                              .value(NW_NAMED(V, smooth))
                              .value(NW_NAMED(V, distance))
                              .value(NW_NAMED(V, height))
                              .value(NW_NAMED(V, Angle))
                              .value(NW_NAMED(V, screenshotName))
                              .custom("barShiftGUI", uiField(&CarUIClass::barShiftGUI))
                              .custom("nitroText", uiField(&CarUIClass::nitroText))
                              .custom("speedText", uiField(&CarUIClass::speedText))
                              .ref(NW_NAMED(V, accelPedal))
                              .ref(NW_NAMED(V, backPedal))
                              .ref(NW_NAMED(V, leftPedal))
                              .ref(NW_NAMED(V, rightPedal))
                              .ref(NW_NAMED(V, handBrakePedal))
                              .op(NW_NAMED(V, ActiveNitro))
                              .op(NW_NAMED(V, DeactiveNitro))
                              .op(NW_NAMED(V, RestCar))
                              .op(NW_NAMED(V, CameraSwitch))
                              .op(NW_NAMED(V, PoliceLightSwitch))
                              .op(NW_NAMED(V, Restart))
                              .op(NW_NAMED(V, ShowCarUI));
    return w.table();
}

}  // namespace game
