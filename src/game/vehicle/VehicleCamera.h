// The lap-race driving screen's hub, on the camera that follows the player's arcade car:
// it follows (or takes a fixed view on the car), widens with speed, refreshes the speed
// and shift-bar display, and its operations serve the on-screen controls: pedals,
// steering, hand brake, shift, nitro (three 8-second boosts a run), reset, view, police
// lights and restart. Keys: G reset, R restart, E police lights, C view, N nitro, P
// screenshot. While the car's arcade drivetrain is switched off (a race's start lights)
// G and N wait.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nw {
class ArcadeCar;
class PedalButton;
class Rigidbody;
}  // namespace nw

namespace game {

class M_VehicleController;

struct CarUIClass {
    nw::Ref<nw::Image> barShiftGUI;
    nw::Ref<nw::Text> nitroText;
    nw::Ref<nw::Text> speedText;
};

class VehicleCamera final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::Transform> target;
    float smooth = 0.3f;
    float distance = 5;
    float height = 1;
    float Angle = 20;
    std::vector<nw::Ref<nw::Transform>> cameraSwitchView;
    CarUIClass CarUI;
    float yVelocity = 0, xVelocity = 0;
    int Switch = 0;
    float restTime = 0;
    nw::Ref<nw::ArcadeCar> carScript;
    nw::Ref<M_VehicleController> m_carScript;
    int PLValue = 0;
    bool isShifting = false;
    int nitroCount = 3;
    // R reloads the scene, as on the lap-race scene; a career race turns it off, because
    // there R is the mission's put-back onto the track.
    bool restartOnR = true;
    // P writes a screenshot under this name (".png" added) where no mission does it: the
    // lap-race scene sets it, a career race leaves it empty.
    std::string screenshotName;
    // On-screen pedals whose input this camera forwards (none on a desktop).
    nw::Ref<nw::PedalButton> accelPedal, backPedal, leftPedal, rightPedal, handBrakePedal;

    void CarAccelForward(float amount);
    void CarAccelBack(float amount);
    void CarSteer(float amount);
    void CarHandBrake(bool HBrakeing);
    void CarShift(bool Shifting);
    void ActiveNitro();
    void DeactiveNitro();
    void RestCar();
    void CameraSwitch();
    void PoliceLightSwitch();
    void Restart();
    void ShowCarUI();

    void start() override;
    void update() override;

private:
    void lookUp();
    void forwardPedals();
    void place();
    nw::Ref<nw::Rigidbody> body_;
    struct PedalInputs {
        float accel = 0, back = 0, left = 0, right = 0, handBrake = 0;
    };
    PedalInputs pedals_;
    nw::Vec3 lastTargetAt_;
    bool placedOnce_ = false;
};

// The follow camera's field of view at `speed` km/h.
float vehicleCameraFov(float speed);

}  // namespace game
