// A race level's circuit from above, for a picture of it: the mission world around it and
// the track with its grid marked, under a high camera that takes in the whole lap. The level
// is the saved "LevelNo", as the mission reads it. Nothing moves; one frame is enough.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "game/progress/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/store/PrefStore.h"
#include "scenes/CircuitData.h"
#include "scenes/DataFiles.h"
#include "scenes/LevelPlace.h"
#include "scenes/RaceTrack.h"
#include "scenes/SceneBuilders.h"
#include "scenes/WorldBuild.h"
#include "scenes/WorldCache.h"

namespace scenes {

void buildCircuitView(nw::Scene& s) {
    const int level = nw::Engine::current().prefs().getInt(game::keys::LevelNo);
    const std::vector<LevelEntry> levels = loadLevels();
    props::Kit kit;
    const bool inTable = level >= 0 && level < static_cast<int>(levels.size());
    buildWorld(s, kit,
               *generatedWorld(inTable ? levelWorld(levels[static_cast<size_t>(level)],
                                                    "levels.json: level " + std::to_string(level))
                                       : worldPlan(kDefaultWorld)));
    const std::string name = level >= 0 && level < static_cast<int>(levels.size())
                                 ? levels[static_cast<size_t>(level)].content.circuit
                                 : "";
    std::optional<Circuit> circuit;
    if (!name.empty()) circuit = loadCircuit(name);
    if (!circuit) {
        nw::Log::error("circuit view: level " + std::to_string(level) + " has no circuit");
        return;
    }
    const RaceTrack track = buildRaceTrack(s, kit, &*circuit);
    // The start slots as boxes the size of a car, in the opponents' colours.
    const nw::Color colours[] = {{0.92f, 0.92f, 0.95f, 1},
                                 {0.85f, 0.15f, 0.15f, 1},
                                 {0.1f, 0.6f, 0.2f, 1},
                                 {0.95f, 0.75f, 0.1f, 1}};
    for (size_t i = 0; i < track.grid.size(); ++i) {
        nw::GameObject& car = s.create("grid[" + std::to_string(i) + "]", track.root);
        car.transform().setPositionAndRotation(track.grid[i].position + nw::Vec3{0, 0.7f, 0},
                                               nw::Quat::euler(0, track.grid[i].yaw, 0));
        car.transform().setLocalScale({1.9f, 1.4f, 4.4f});
        car.addComponent<nw::MeshRenderer>(
            nw::primitives::box(), kit.paint("gridCar" + std::to_string(i), colours[i % 4]));
    }

    nw::Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const nw::Vec3& p : track.line) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const nw::Vec3 centre = (lo + hi) * 0.5f;
    // Far enough back along a 38-degree look down to take in the lap's width and depth.
    const float back = std::max(0.82f * (hi.x - lo.x), 1.6f * (hi.z - lo.z));
    const float pitch = 38 * nw::kDeg2Rad;
    nw::GameObject& cam = s.create("circuitCam");
    cam.transform().setPosition(centre +
                                nw::Vec3{0, back * std::sin(pitch), -back * std::cos(pitch)});
    cam.transform().setLocalEulerAngles({38, 0, 0});
    auto& c = cam.addComponent<nw::Camera>();
    c.fieldOfView = 50;
    c.nearClipPlane = 5;
    c.farClipPlane = back * 3;
    cam.setTag("MainCamera");
}

}  // namespace scenes
