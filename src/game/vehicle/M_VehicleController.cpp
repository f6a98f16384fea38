// Keys act on their edges only, in a fixed order, so the last event of a frame decides
// and a held key does not fight an on-screen steering call. Slow motion is on T: P is the
// mission's screenshot key, and this car drives the career's races too.
#include "game/vehicle/M_VehicleController.h"

#include <string>

#include "game/mission/GameManager.h"
#include "game/progress/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PrefStore.h"

namespace game {

using nw::Key;
using nw::Input::getKeyDown;
using nw::Input::getKeyUp;

void M_VehicleController::start() {
    vehicleControl = getComponent<nw::ArcadeCar>();
    coins = nw::prefs().getInt(keys::Coins);
    if (GameManager* gm = GameManager::instance.get(); gm && gm->coinsText)
        gm->coinsText->text = std::to_string(coins);
    if (coinParticle) coinParticle->gameObject().setActive(false);
}

void M_VehicleController::update() {
    using nw::Action;
    using nw::Input::getActionDown;
    using nw::Input::getActionUp;
    if (getActionDown(Action::SlowMotion)) nw::Time::setTimeScale(1.7f - nw::Time::timeScale());
    if (getActionDown(Action::Left)) steerInputUser = -currentSteerInputUser;
    if (getActionUp(Action::Left)) steerInputUser = 0;
    if (getActionDown(Action::Right)) steerInputUser = currentSteerInputUser;
    if (getActionUp(Action::Right)) steerInputUser = 0;
    if (vehicleControl) vehicleControl->steer = steerInputUser;
}

void M_VehicleController::CarSteer(float amount) {
    steerInputUser = currentSteerInputUser * amount;
}

void M_VehicleController::CarAccelForward(float amount) {
    if (vehicleControl) vehicleControl->accelFwd = amount;
}

void M_VehicleController::CarAccelBack(float amount) {
    if (vehicleControl) vehicleControl->accelBack = amount;
}

void M_VehicleController::DisbaleLapTextAnim() {
    if (GameManager* gm = GameManager::instance.get(); gm && gm->lapTextAnim)
        gm->lapTextAnim->gameObject().setActive(false);
}

void M_VehicleController::onTriggerExit(nw::Collider&) {
    currentSteerInputUser = 0.5f;
}

void M_VehicleController::onDisable() {
    if (vehicleControl) vehicleControl->accel = 0;
}

const nw::WiringTable& M_VehicleController::wiring() {
    using M = M_VehicleController;
    static const auto w = nw::Wiring<M>()
                              .ref(NW_NAMED(M, psNitro))
                              .ref(NW_NAMED(M, coinParticle))
                              .op(NW_NAMED(M, DisbaleLapTextAnim));
    return w.table();
}

}  // namespace game
