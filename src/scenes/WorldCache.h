// The worlds read and generated so far, kept in memory across scene loads (the generator's
// meshes, collision triangles and scenery, and the scene's extras): Next and
// Restart reload the mission scene, and a world is the same as long as its file's bytes
// are, so each is keyed by a digest of them. A changed file is read and generated afresh.
// The roads alone (enough to place a level's start) are kept apart from the generated
// ground, meshes and scenery, which only the world being driven needs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/world/RoadPath.h"
#include "platform/world/WorldGen.h"
#include "scenes/WorldFile.h"
#include "scenes/WorldScenery.h"

namespace scenes {

// A world's file read, its roads as splines.
struct WorldPlan {
    std::string name;
    uint64_t digest = 0;
    World world;
    std::vector<std::unique_ptr<nw::RoadPath>> paths;  // in the order of world.roads

    const nw::RoadPath* path(const std::string& road) const;
    std::vector<const nw::RoadPath*> pathList() const;
};

// What the builder puts in a scene: the generator's roads, terrain, pieces and scenery,
// and the scene's own extras.
struct GeneratedWorld {
    std::shared_ptr<const WorldPlan> plan;
    nw::GeneratedWorld land;
    Area border;  // where the world ends (WorldScenery.h)
    std::vector<SceneryPiece> extras;
};

// The world `name` from the content folder's worlds/<name>.json. A file that is missing or
// not a world is logged in one line, and a plain built-in world (a flat field round one
// closed road) stands in, so a mission always has a place.
std::shared_ptr<const WorldPlan> worldPlan(const std::string& name);
// A plain park whose only road is the circuit `circuit`'s, for a race whose world has none.
std::shared_ptr<const WorldPlan> circuitPark(const std::string& circuit);
std::shared_ptr<const GeneratedWorld> generatedWorld(const std::shared_ptr<const WorldPlan>& plan);

// How many worlds were generated (not found in memory) since the program started.
int worldsGenerated();
// Forgets every world kept (the next load reads and generates afresh).
void forgetWorlds();

}  // namespace scenes
