// The player's car carries both drivetrains: the mission's physics car is switched off
// and the arcade car, its lap-race controller and the race camera take over. Every car
// stays parked until "Go" of the start lights, which the mission controller enables: the
// opponents' drivers and the player's arcade car alike.
#include "game/racing/RaceLevel.h"

#include <algorithm>
#include <cmath>

#include "game/mission/GameManager.h"
#include "game/mission/objective.h"
#include "game/progress/SceneHelpers.h"
#include "game/racing/InfoList.h"
#include "game/racing/M_VehicleControllerAI.h"
#include "game/racing/PositionManager.h"
#include "game/racing/RaceHud.h"
#include "game/racing/TrackInfo.h"
#include "game/vehicle/M_VehicleController.h"
#include "game/vehicle/VehicleCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/CarPhysics.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
// Further than a car goes in a frame: it was put somewhere else.
constexpr float kPutBackJump = 8;
// Half a car's length and a little more: how far out of a checkpoint a set-down lands.
constexpr float kCarClearance = 3.5f;
}  // namespace

void RaceLevel::start() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->vehicleObj) {
        nw::Log::error("race level: no mission controller or vehicle");
        return;
    }
    gm->totalLaps = totalLaps;
    // The track is kept out of the world (and its physics) in every other level.
    if (gm->trackInfo) gm->trackInfo->transform().root().gameObject().setActive(true);
    hud_ = nw::findObjectOfType<RaceHud>();
    switchDrivetrain();
    player_ = gm->vehicleObj->getComponent<InfoList>();
    if (!player_) player_ = &gm->vehicleObj->addComponent<InfoList>();
    player_->setEnabled(true);
    if (positionManager)
        positionManager->listOfCars.insert(positionManager->listOfCars.begin(),
                                           CarPos{.infoList = player_});
    for (auto& ai : opponents)
        if (ai) {
            ai->setEnabled(false);
            gm->aiVehicles.emplace_back(ai.get());
        }
    if (arcade_) gm->aiVehicles.emplace_back(arcade_.get());
    if (auto* controller = gm->vehicleObj->getComponent<M_VehicleController>())
        gm->aiVehicles.emplace_back(controller);
    gm->startRoutine(gm->LightsAnim());
    // The career briefing speaks of checkpoints; a race says what wins it.
    if (gm->obj && gm->obj->text.size() > 1 && gm->obj->text[1])
        if (auto* t = gm->obj->text[1]->getComponent<nw::Text>())
            t->text = "Win the race: " + std::to_string(totalLaps) + " laps against " +
                      std::to_string(opponents.size()) + " cars";
}

void RaceLevel::switchDrivetrain() {
    nw::GameObject& car = *GameManager::instance->vehicleObj;
    physics_ = car.getComponent<nw::CarPhysics>();
    if (physics_) physics_->setEnabled(false);
    auto* arcade = car.getComponent<nw::ArcadeCar>();
    arcade_ = arcade;
    if (!arcade) {
        nw::Log::error("race level: the vehicle has no arcade drivetrain");
        return;
    }
    // Both stay off until the lights say go.
    arcade->setEnabled(false);
    if (auto* controller = car.getComponent<M_VehicleController>()) controller->setEnabled(false);
    if (!hud_) return;
    setActive(hud_->panel, true);
    if (hud_->raceCam) {
        if (auto* cam = hud_->raceCam->getComponent<VehicleCamera>()) {
            cam->target = car.transform();
            cam->carScript = arcade;
            cam->restartOnR = false;
        }
        hud_->raceCam->setActive(true);
    }
}

void RaceLevel::lateUpdate() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !player_ || !gm->vehicleObj) return;
    nw::Transform& car = gm->vehicleObj->transform();
    bool jumped = placed_ && nw::distance(lastAt_, car.position()) > kPutBackJump;
    if (jumped) clearOfCheckPoints(car);
    lastAt_ = car.position();
    placed_ = true;
}

void RaceLevel::clearOfCheckPoints(nw::Transform& car) {
    TrackInfo* track = currentTrack();
    if (!track || !track->checkPoints) return;
    nw::Transform& points = *track->checkPoints;
    nw::Vec3 f = car.forward();
    nw::Vec3 fwd = nw::Vec3{f.x, 0, f.z}.normalized();
    nw::Vec3 across{fwd.z, 0, -fwd.x};
    auto reach = [](nw::Vec3 dir, nw::Vec3 size) {
        return 0.5f * (std::fabs(dir.x) * size.x + std::fabs(dir.z) * size.z);
    };
    for (size_t i = 0; i < points.childCount(); ++i) {
        nw::Transform& cp = points.child(i);
        auto* box = cp.gameObject().getComponent<nw::BoxCollider>();
        if (!box) continue;
        nw::Bounds b = box->bounds();
        nw::Vec3 rel = car.position() - b.center;
        float along = nw::dot(rel, fwd), side = nw::dot(rel, across);
        float depth = reach(fwd, b.size) + kCarClearance;
        if (std::fabs(along) >= depth || std::fabs(side) >= reach(across, b.size)) continue;
        bool passed = &cp != player_->nextLapTrigger.get();
        car.setPosition(car.position() + fwd * ((passed ? depth : -depth) - along));
    }
}

std::string RaceLevel::nameOf(const InfoList& car) const {
    for (size_t i = 0; i < opponents.size() && i < opponentNames.size(); ++i)
        if (opponents[i] && &opponents[i]->gameObject() == &car.gameObject())
            return opponentNames[i];
    return car.gameObject().name();
}

void RaceLevel::update() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !player_) return;
    // The mission's readers of the car's speed (the reset's "when slow") see the car that
    // drives: the switched-off physics car would keep its speed from the start.
    if (physics_ && arcade_) physics_->speed = arcade_->speed;
    int cars = positionManager ? static_cast<int>(positionManager->listOfCars.size()) : 1;
    if (hud_) hud_->show(player_->lapNo, totalLaps, player_->rank, cars);
    if (decided_ || gm->win || gm->gameover) return;
    if (!winner_ && positionManager)
        for (const CarPos& c : positionManager->listOfCars)
            if (c.infoList && c.infoList->lapNo >= totalLaps) {
                winner_ = c.infoList;
                break;
            }
    if (player_->lapNo >= totalLaps && !winner_) winner_ = player_;
    if (!winner_) return;
    decided_ = true;
    if (winner_ == player_) {
        gm->win = true;
        return;
    }
    lostLine_ = nameOf(*winner_) + " won the race, you were " +
                ordinal(std::max(player_->rank, 2), {"st", "nd", "rd", "th"});
    gm->failFor(FailCause::RaceLost, lostLine_);
}

}  // namespace game
