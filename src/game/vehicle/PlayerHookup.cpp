// The vehicle is chosen at run time, so the cameras that follow it are aimed here
// rather than wired when the scene is built.
#include "game/vehicle/PlayerHookup.h"

#include "game/camera/CamerFollow.h"
#include "game/camera/SceneCameras.h"
#include "game/mission/GameManager.h"
#include "game/mission/LevelCamera.h"
#include "game/mission/objective.h"
#include "game/objects/camerhight.h"
#include "game/progress/SceneHelpers.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/ChaseCamera.h"

namespace game {

// Runs once, so the mission controller must have set vehicleObj by then; otherwise nothing is
// hooked up. Each later part is optional: a missing component on the car or camera skips that part
// and leaves the rest to be done.
void PlayerHookup::start() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->vehicleObj) return;
    nw::GameObject& car = *gm->vehicleObj;
    if (gm->maincam)
        if (auto* chase = gm->maincam->getComponent<nw::ChaseCamera>())
            chase->playerCar = car.transform();
    if (auto* fit = car.getComponent<ChaseCameraConfig>()) fit->SetCameraSettings();
    if (auto* physics = car.getComponent<nw::CarPhysics>()) {
        // Assigned as they are, so a control left unwired here replaces whatever the car's physics
        // held before.
        physics->leftPedal = left;
        physics->rightPedal = right;
        physics->brakePedal = brake;
        physics->gasPedal = gas;
        physics->nitroPedal = nitro;
        physics->steeringWheel = wheel;
    }
    // Empty slots and level cameras without a CamerFollow are passed over.
    if (gm->obj)
        for (auto& cam : gm->obj->camers)
            if (cam)
                if (auto* follow = cam->getComponent<CamerFollow>()) follow->target = car;
    if (auto* stunt = car.getComponent<camerhight>()) stunt->camer = levelCamera(*gm);
}

}  // namespace game
