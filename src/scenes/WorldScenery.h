// Where a world's scenery stands, worked out from its rules once per world file: plain
// placements that the builder turns into objects at every load. A fixed seed per rule
// keeps every run the same; nothing but a road-side prefab stands on a road.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/world/RoadPath.h"
#include "scenes/WorldFile.h"
#include "scenes/WorldGround.h"

namespace scenes {

class RoadIndex;

enum class SceneryShape { Tree, Pine, Palm, Cactus, Rock, Building, Hill, Prefab };

struct SceneryPiece {
    SceneryShape shape = SceneryShape::Tree;
    nw::Vec3 position;  // on the ground
    float yaw = 0;      // degrees
    nw::Vec3 size{1, 1, 1};
    int look = 0;      // which of the shape's materials
    nw::Color color;   // trees and rocks: the rule's colour
    std::string type;  // prefabs
};

// `paths` are the world's roads in file order.
std::vector<SceneryPiece> placeScenery(const World& world,
                                       const std::vector<const nw::RoadPath*>& paths,
                                       const RoadIndex& index, const GroundField& ground);

}  // namespace scenes
