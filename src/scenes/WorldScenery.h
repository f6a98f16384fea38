// What the mission scene stands on a generated world besides the generator's own scenery:
// far hills round a centre and road-side prefabs (cranes, containers, a beacon) placed by
// distance along their road. Worked out once per world file as plain placements, built
// into objects at every load.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/world/Terrain.h"
#include "platform/world/WorldGen.h"
#include "scenes/WorldFile.h"

namespace scenes {

enum class ExtraShape { Hill, Prefab };

struct SceneryPiece {
    ExtraShape shape = ExtraShape::Hill;
    nw::Vec3 position;  // on the ground
    float yaw = 0;      // degrees
    nw::Vec3 size{1, 1, 1};
    std::string type;  // prefabs
};

// Where the world ends: its terrain's square, whose rim and walls nothing gets past.
Area borderOf(const nw::HeightField& terrain);

std::vector<SceneryPiece> placeExtras(const World& world, const nw::GeneratedWorld& land);

}  // namespace scenes
