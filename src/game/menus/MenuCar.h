// The main menu's display car is the player's current car, lifted out of the garage row onto
// the menu's spot beside the turntable; the garage puts it back into its place in the row
// when it opens, and hands it back when it closes.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

inline constexpr float kGarageRowSpacing = 20;  // the garage cars stand this far apart

// The stored "CurrentVehicle" when the row has it and it is owned, else vehicle 0.
int menuCarNumber(int vehicleCount);

// Puts the row so that car n's place is at the turntable (no other car in view) and car n on
// the menu's spot. Returns the car moved, empty when the row has no car n.
nw::Ref<nw::GameObject> putCarOnMenuSpot(const nw::Ref<nw::GameObject>& row,
                                         const std::vector<nw::Ref<nw::GameObject>>& vehicles,
                                         int n);

// Puts the row so that car n stands at the turntable, car n back in its place there.
void putCarOnTurntable(const nw::Ref<nw::GameObject>& row,
                       const std::vector<nw::Ref<nw::GameObject>>& vehicles, int n);

}  // namespace game
