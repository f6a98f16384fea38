// The arcade car takes the physics car's wheel colliders and visuals as they are; its
// brakes and anti-roll are set from the car's mass as the arcade template does.
#include "scenes/RaceDrivetrain.h"

#include "game/racing/InfoList.h"
#include "game/vehicle/M_VehicleController.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/CarModel.h"
#include "platform/packages/CarPhysics.h"
#include "platform/render/TextMesh.h"
#include "scenes/RaceOpponents.h"

namespace scenes {

void addArcadeDrivetrain(nw::Scene& s, nw::GameObject& vehicle, const VehicleSpec& entry) {
    auto& arcade = vehicle.addComponent<nw::ArcadeCar>();
    if (auto* physics = vehicle.getComponent<nw::CarPhysics>()) arcade.wheels = physics->wheels;
    arcade.carSetting.LimitForwardSpeed = kRaceTopSpeed;
    arcade.carSetting.brakeTorque = entry.mass * 2.2f;
    arcade.carSetting.handbrakeTorque = entry.mass * 4;
    arcade.carSetting.antiRoll = entry.mass * 7;
    arcade.setEnabled(false);
    // The lamps follow whichever drivetrain is on.
    if (auto* lamps = vehicle.getComponentInChildren<nw::CarLamps>()) lamps->arcade = arcade;
    vehicle.addComponent<game::M_VehicleController>().setEnabled(false);
    // Its lap counter and position text, for the race standings.
    addRankText(s, vehicle);
    auto* info = vehicle.getComponent<game::InfoList>();
    info->setEnabled(false);
    if (info->textMesh) info->textMesh->gameObject().setActive(false);
}

}  // namespace scenes
