// The build scenes and their builders, and the engine systems every scene relies on.
#include "scenes/GameScenes.h"

#include <algorithm>
#include <cctype>

#include "game/menus/ControlBindings.h"
#include "game/progress/Keys.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/replay/ReplayDeck.h"
#include "platform/store/PrefStore.h"
#include "scenes/AdLayer.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

namespace {
constexpr int kMissionScene = 2;

// Whichever scene a run starts in, the ad layer is there before its behaviours wake; the
// replay deck hears of every scene before it is built: a mission's run is recorded, or
// played again.
nw::SceneBuilder withAds(nw::SceneBuilder build) {
    return [build = std::move(build)](nw::Scene& scene) {
        nw::Engine& engine = nw::Engine::current();
        ensureAdLayer(engine);
        if (scene.buildIndex() == kMissionScene)
            engine.input().bindings = game::savedBindings(engine.prefs());
        nw::ReplayDeck::of(engine).sceneStarting(scene.buildIndex(),
                                                 scene.buildIndex() == kMissionScene);
        build(scene);
    };
}

struct BuildScene {
    int index;
    const char* name;
    void (*build)(nw::Scene&);
};

// Driving test scenes come after the game's three and are reached by name.
const BuildScene kScenes[] = {
    {0, "Splash", buildSplash},       {1, "MainMenu", buildMainMenu}, {2, "Mission", buildMission},
    {3, "LapRace", buildLapRace},     {4, "CarMover", buildCarMover}, {5, "Gallery", buildGallery},
    {6, "Circuit", buildCircuitView},
};

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

void registerGameScenes(nw::Engine& engine) {
    nw::ensurePhysics(engine);
    nw::ensureNavigation(engine);
    for (const BuildScene& b : kScenes) engine.registerScene(b.index, b.name, withAds(b.build));
}

int sceneIndex(std::string_view name) {
    for (const BuildScene& b : kScenes)
        if (sameName(name, b.name)) return b.index;
    return -1;
}

void applySavedSettings(nw::Engine& engine) {
    namespace keys = game::keys;
    engine.qualityLevel =
        std::clamp(engine.prefs().getInt(keys::QualityLevel, keys::QualityLevelDefault), 0, 2);
    engine.input().bindings = game::savedBindings(engine.prefs());
}

}  // namespace scenes
