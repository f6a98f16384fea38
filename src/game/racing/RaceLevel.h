// A career level run as a lap race: it sets the lap count, switches the player's car to
// its arcade drivetrain with the race camera, enters it in the standings with the
// opponents, starts the lights and decides the race: the first car to complete the laps
// wins it, and only a player who gets there first wins the mission. The lights hold every
// car, the player's too; R puts the car back on the track (the level's route is the
// track's centre line), not the lap-race scene's reload.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace nw {
class ArcadeCar;
class CarPhysics;
}  // namespace nw

namespace game {

class InfoList;
class M_VehicleControllerAI;
class PositionManager;
class RaceHud;

class RaceLevel final : public nw::Behaviour {
public:
    int totalLaps = 2;
    std::vector<nw::Ref<M_VehicleControllerAI>> opponents;
    // What the failure panel calls each opponent, in the order of `opponents`.
    std::vector<std::string> opponentNames;
    nw::Ref<PositionManager> positionManager;

    // The player's lap counter once the race has begun.
    InfoList* player() const { return player_.get(); }
    // The first car to complete the race, or none yet.
    InfoList* winner() const { return winner_.get(); }
    // The failure panel's line for a lost race: who won, and the player's place then.
    const std::string& lostLine() const { return lostLine_; }

    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    void switchDrivetrain();
    // After a put-back: a car set down in a lap checkpoint is moved out of it, before it
    // when it is the one the car has still to pass, past it when it was passed already, so
    // that a reset never counts a checkpoint.
    void clearOfCheckPoints(nw::Transform& car);
    std::string nameOf(const InfoList& car) const;
    nw::Ref<InfoList> player_;
    nw::Ref<InfoList> winner_;
    nw::Ref<RaceHud> hud_;
    nw::Ref<nw::CarPhysics> physics_;
    nw::Ref<nw::ArcadeCar> arcade_;
    bool decided_ = false;
    std::string lostLine_;
    nw::Vec3 lastAt_;
    bool placed_ = false;
};

}  // namespace game
