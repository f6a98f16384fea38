// The lap-race track built from a circuit: its road surface, verges and barriers from the
// road generator, with turn zones, split corner road and named verges for the opponents'
// corner assist, heading-holding zones on the straights, a loop of lap checkpoints, hurdles
// on both sides and the start grid, all placed by distance along the circuit.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/math/Math.h"
#include "platform/world/RoadPath.h"
#include "scenes/CircuitData.h"
#include "scenes/MissionProps.h"

namespace game {
class TrackInfo;
}

namespace scenes {

struct RaceTrack {
    nw::GameObject* root = nullptr;
    game::TrackInfo* info = nullptr;  // its checkPoints holder lists the loop in order
    std::vector<props::Pose> grid;    // start slots, pole first
    std::vector<nw::Vec3> line;       // the centre line in driving order, a point every 5 m
    std::optional<nw::RoadPath> path;
};

// The track holder ("raceTrack", with "trackInfo" and its "checkPoints"), and the circuit's
// track in it when one is given; without one it holds no checkpoint.
RaceTrack buildRaceTrack(nw::Scene& s, props::Kit& kit, const Circuit* circuit,
                         nw::GameObject* parent = nullptr);

// The stretches of the lap that the corners' turn zones cover, in corner order, each
// from where its zone starts (0 to the lap's length) to where it ends (possibly past it).
struct CornerSpan {
    float from = 0, to = 0;
    size_t corner = 0;  // in the circuit's list
};
std::vector<CornerSpan> cornerSpans(const Circuit& c, const nw::RoadPath& path);

// The circuit's start slots: by distance behind the start line and lane offset, facing
// along the road, at its surface.
std::vector<props::Pose> gridSlots(const Circuit& c, const nw::RoadPath& path);

}  // namespace scenes
