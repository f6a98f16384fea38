// The race standings: every frame each car's lap counter becomes a score, the cars are
// ranked by it and each car's position ("1st", "2nd", ...) is written over it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/racing/CarPos.h"
#include "platform/core/Component.h"

namespace game {

class PositionManager final : public nw::Behaviour {
public:
    std::vector<CarPos> listOfCars;
    std::array<std::string, 4> rankString;

    void start() override;
    void update() override;
};

// "st", "nd", "rd" or "th" for race position `rank` (1-based) from `suffixes`.
std::string ordinal(int rank, const std::array<std::string, 4>& suffixes);

}  // namespace game
