// Where a world's scenery stands, worked out once per world file from its rules: plain
// placements that the builder turns into objects at every load. Seeded from the file, so
// every run is the same; nothing but a road-side prefab stands on a road.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/world/RoadPath.h"
#include "scenes/WorldFile.h"
#include "scenes/WorldGround.h"

namespace scenes {

class RoadIndex;

enum class SceneryShape {
    Tree,
    Pine,
    Palm,
    Cactus,
    Rock,
    Building,
    Lamp,
    Fence,
    Sign,
    Hill,
    Prefab
};

struct SceneryPiece {
    SceneryShape shape = SceneryShape::Tree;
    nw::WorldTheme theme = nw::WorldTheme::Town;
    nw::Vec3 position;  // on the ground
    float yaw = 0;      // degrees
    nw::Vec3 size{1, 1, 1};
    int look = 0;      // which of the shape's materials; for hills 1 is the edge ridge
    std::string type;  // prefabs
};

// `paths` are the world's roads in file order; `edge` the ridge's line.
std::vector<SceneryPiece> placeScenery(const World& world,
                                       const std::vector<const nw::RoadPath*>& paths,
                                       const RoadIndex& index, const GroundField& ground,
                                       const Area& edge);

}  // namespace scenes
