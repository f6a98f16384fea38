// Props that show the scene effects: a parked police car flashing and wailing, a pond
// whose surface drifts, a highlighted beacon with a spinning sign, a tumbling gem and a
// swirling sparkle, and the screenshot spot.
#pragma once

#include "platform/core/Scene.h"
#include "scenes/MissionProps.h"

namespace scenes::props {

nw::GameObject& policeCar(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
nw::GameObject& pond(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
nw::GameObject& beacon(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
// The A key writes "nitroway-<n>.png" in the data folder while this is in the level.
nw::GameObject& screenshotSpot(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p);
// A group of coins spinning on the spot, as a child of `parent` at `at`.
nw::GameObject& spinningCoins(nw::Scene& s, nw::GameObject& parent, Kit& kit, nw::Vec3 at);

}  // namespace scenes::props
