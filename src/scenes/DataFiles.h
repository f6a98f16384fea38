// Reading the level and vehicle tables under data/. A missing or malformed file is logged
// and the built-in defaults stand in, so the game always starts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/CarLook.h"

namespace scenes {

// The path of a content file (a screen, say) under the running engine's content folder.
std::string contentFile(const std::string& name);

// The tables are read from the running engine's content folder (Engine::contentDir).

// One prop of a level, placed in route coordinates: x to the right of the start
// marker, y up from the ground, z ahead of it; yaw turns it relative to the route.
struct ContentItem {
    std::string type;
    nw::Vec3 at;
    float yaw = 0;
    float length = 30;  // tunnels
};

struct LevelContent {
    int totalcheckpoint = 0;
    bool straight = false;  // "path": "straight" runs the route straight ahead of the start
    std::string circuit;    // a race level's circuit: data/circuits/<circuit>.json
    std::vector<ContentItem> items;
};

// The light a level is driven in: "light": "day", "dusk" or "night".
enum class LevelLight { Day, Dusk, Night };

struct LevelEntry {
    float time = 90;
    int reward = 500;
    // The world it is driven in (data/worlds/<world>.json) and the road its route follows;
    // the start is `startDistance` metres along that road. With no road the start is the
    // marker pose `start`, `startYaw` (a race's grid, a test's straight route).
    std::string world;
    std::string road;
    float startDistance = 0;
    nw::Vec3 start;
    float startYaw = 0;
    LevelLight light = LevelLight::Day;
    // Traffic on its world's roads ("traffic": true); free ride has it unless it says no.
    bool traffic = false;
    LevelContent content;
};

struct VehicleSpec {
    std::string name;
    nw::Color color{0.8f, 0.1f, 0.1f, 1};
    float length = 4, width = 1.8f, height = 1.3f;
    float mass = 1200;
    float engineTorque = 1800, maxspeed = 200, maxEngineRPM = 7000;
    int price = 0;
    float race = 0.5f, brake = 0.5f, handling = 0.5f;  // the garage's stat bars, 0 to 1
    // Nitro from the car's own reserve (the physics package's boost) instead of the
    // mission's push-and-bar nitro.
    bool nitroReserve = false;
    // The body: a "style" (hatch, saloon, coupe, sports, suv, estate) gives the profile,
    // and any of its numbers, the fittings and the trim and rim colours may be set apart.
    nw::CarLook look;
};

// The level index free ride and coin hunt play; the career levels are the others.
inline constexpr int kOpenModeLevel = 20;

// One entry per level index: as many as the file's highest index asks for, and always
// through kOpenModeLevel (without a file, the built-in defaults of 21).
std::vector<LevelEntry> loadLevels();
// The props of the open modes: "freeRide" or "coinHunt" (empty when absent).
LevelContent loadModeContent(const std::string& mode);
// The garage in its order: one entry per vehicle the file lists (without a file, or with
// none listed, the built-in garage of 24).
std::vector<VehicleSpec> loadVehicles();

}  // namespace scenes
