// The lap race on a circuit whose road the world generator has built (a world file's road
// made from the circuit, WorldFile.h): what the race adds to that road, all placed by
// distance along it. Turn zones, with the corner's road halves and verges as the
// opponents' ground probe must find them, heading-holding zones on the straights, a loop
// of lap checkpoints, the start line, hurdles on both sides, a barrier beyond each verge
// and the start grid. The surface, markings, kerbs, verges and the ground round them are
// the generator's.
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
