// A career level run as a lap race: it sets the lap count, switches the player's car to
// its arcade drivetrain with the race camera, enters it in the standings with the
// opponents, starts the lights and decides the race: the first car to complete the laps
// wins it, and only a player who gets there first wins the mission.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class InfoList;
class M_VehicleControllerAI;
class PositionManager;
class RaceHud;

class RaceLevel final : public nw::Behaviour {
public:
    int totalLaps = 2;
    std::vector<nw::Ref<M_VehicleControllerAI>> opponents;
    nw::Ref<PositionManager> positionManager;

    // The player's lap counter once the race has begun.
    InfoList* player() const { return player_.get(); }
    // The first car to complete the race, or none yet.
    InfoList* winner() const { return winner_.get(); }

    void start() override;
    void update() override;

private:
    void switchDrivetrain();
    nw::Ref<InfoList> player_;
    nw::Ref<InfoList> winner_;
    nw::Ref<RaceHud> hud_;
    bool decided_ = false;
};

}  // namespace game
