// Opponent cars for the lap race: arcade cars driven by the track-following controller,
// each with its lap counter and a floating position text.
#pragma once

#include <string>

#include "platform/core/Scene.h"
#include "scenes/MissionProps.h"

namespace scenes {

// Opponents run on a speed limit that lets them take the track's right angles flat out.
inline constexpr float kOpponentTopSpeed = 70;  // km/h

// An opponent at `p`, named "opponent<n>", tagged "Opponent", its controller enabled.
nw::GameObject& buildOpponent(nw::Scene& s, const props::Pose& p, int n, nw::Color colour,
                              nw::GameObject* parent = nullptr);
struct PropBuild;
struct ContentItem;
// The "raceGrid" prop: three opponents on the race track's grid behind the player's pole
// slot, the standings and the race level's own behaviour on the level root; nothing
// (logged) on a level without a circuit.
nw::GameObject* raceGrid(PropBuild& b, const ContentItem& item);

// The floating position text over a racing car, hidden until its lap counter shows it.
void addRankText(nw::Scene& s, nw::GameObject& car);

}  // namespace scenes
