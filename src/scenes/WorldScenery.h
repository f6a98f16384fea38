// What the mission scene stands on a generated world besides the generator's own scenery:
// the ridge of hills that closes the world in, far hills round a centre and road-side
// prefabs (cranes, containers, a beacon) placed by distance along their road. Worked out
// once per world file as plain placements, built into objects at every load.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/world/Terrain.h"
#include "platform/world/WorldGen.h"
#include "scenes/WorldFile.h"

namespace scenes {

enum class ExtraShape { Hill, Ridge, Prefab };

struct SceneryPiece {
    ExtraShape shape = ExtraShape::Hill;
    nw::Vec3 position;  // on the ground
    float yaw = 0;      // degrees
    nw::Vec3 size{1, 1, 1};
    std::string type;  // prefabs
};

// The ridge's line: where the file puts it, or 100 m inside the generated terrain's edge.
Area edgeOf(const World& world, const nw::HeightField& terrain);

std::vector<SceneryPiece> placeExtras(const World& world, const nw::GeneratedWorld& land,
                                      const Area& edge);

}  // namespace scenes
