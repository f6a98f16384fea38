// The main menu's display car is the player's current car, lifted out of the garage row onto
// the menu's spot beside the turntable; the garage puts it back into its place in the row
// when it opens, and hands it back when it closes.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace game {

inline constexpr float kGarageRowSpacing = 20;  // the garage cars stand this far apart
// Where the menu's car stands, and the garage's turntable (the showroom sets its stage there).
inline constexpr nw::Vec3 kMenuSpot{3.33f, 1.2f, 1.6f};
inline constexpr nw::Vec3 kTurntable{0, 1.2f, 0.41f};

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
