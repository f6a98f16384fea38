// A cyclist for the open modes: a bicycle on the bike package, its crank and pedals
// turning with its speed, a rider whose hands hold the bar and whose feet ride the
// pedals, riding round `points`.
#pragma once

#include <vector>

#include "scenes/MissionProps.h"

namespace scenes::props {

nw::GameObject& cyclist(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p,
                        std::vector<nw::Vec3> points);

}  // namespace scenes::props
