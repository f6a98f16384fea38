// The lap-race track: a closed circuit of straights and right-angle corners (five right,
// one left) with turn zones, split corner road and verges for the opponents' corner
// assist, a loop of lap checkpoints, hurdles on both sides and a four-car start grid.
#pragma once

#include <vector>

#include "platform/core/Scene.h"
#include "platform/math/Math.h"
#include "scenes/MissionProps.h"

namespace game {
class TrackInfo;
}

namespace scenes {

// Where the track lies in the mission world: beyond the town's outer loop and trees.
inline constexpr nw::Vec3 kRaceTrackOrigin{-150, 0, 700};

struct RaceTrack {
    nw::GameObject* root = nullptr;
    game::TrackInfo* info = nullptr;  // its checkPoints holder lists the loop in order
    std::vector<props::Pose> grid;    // start slots, pole first, all heading 0
};

// The start slots of the track at `origin`, pole first, all facing +Z.
std::vector<props::Pose> raceGridSlots(nw::Vec3 origin = kRaceTrackOrigin);
// The centre line's corners in driving order, from the start corner.
std::vector<nw::Vec3> raceLine(nw::Vec3 origin = kRaceTrackOrigin);

// Builds the track with its start corner at `origin`; the grid faces +Z.
RaceTrack buildRaceTrack(nw::Scene& s, props::Kit& kit, nw::Vec3 origin = kRaceTrackOrigin,
                         nw::GameObject* parent = nullptr);

}  // namespace scenes
