// Every shipped scene, in every mode, builds from its screen files with each wired field
// and each button resolved: the build logs no error.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PrefStore.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

// Runs a table of scene numbers and saved preferences through one engine, loading each scene and
// stepping it twice before the log is searched for errors. The log is cleared ahead of each load,
// so an error is charged to the case that caused it.
class ShippedScenes : public EngineTest {
protected:
    ShippedScenes() { ensurePhysics(engine); }
};

TEST_F(ShippedScenes, BuildInEveryModeWithoutALoggedError) {
    scenes::registerGameScenes(engine);
    struct Case {
        int scene;
        std::vector<std::pair<std::string, int>> saved;
    };
    const Case cases[] = {
        {0, {}},
        {1, {}},
        {1, {{"PRIVACYPOLICEY", 1}, {"CoinsMode", 1}, {"Mode0LevelsUnlocked", 19}}},
        {2, {{"Mode", 0}, {"LevelNo", 0}}},
        {2, {{"Mode", 0}, {"LevelNo", 19}, {"CurrentVehicle", 23}}},
        {2, {{"Mode", 1}}},
        {2, {{"Mode", 2}}},
    };
    for (const Case& c : cases) {
        // Nothing is reset between cases, so order matters: the free ride case still has
        // CurrentVehicle 23 from the career case before it.
        for (auto& [k, v] : c.saved) prefs().setInt(k, v);
        Log::clear();
        engine.loadScene(c.scene);
        step(2);
        // Labels a failure with its case, for example "scene 2 Mode=0 LevelNo=0".
        std::string where = "scene " + std::to_string(c.scene);
        for (auto& [k, v] : c.saved) where += " " + k + "=" + std::to_string(v);
        EXPECT_EQ(engine.activeScene().buildIndex(), c.scene) << where;
        for (const LogLine& l : Log::lines())
            EXPECT_NE(l.level, LogLevel::Error) << where << ": " << l.text;
    }
}

}  // namespace
}  // namespace nw::test
