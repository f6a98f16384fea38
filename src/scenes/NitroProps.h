// Nitro on the road: pickups (tagged "Nitor") that fill the nitro bar, and boost pads
// (tagged "Nos") that hold the nitro button down for a few seconds.
#pragma once

#include "scenes/MissionProps.h"

namespace scenes::props {

nw::GameObject& nitroPickup(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
nw::GameObject& nosPad(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);

}  // namespace scenes::props
