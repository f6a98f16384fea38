// The driving test scenes build from their screen files without a logged error, by name
// as the command line finds them, with the driving screen wired to the car.
#include <gtest/gtest.h>

#include "game/vehicle/VehicleCamera.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

class DrivingScenes : public EngineTest {
protected:
    DrivingScenes() { ensurePhysics(engine); }
};

TEST_F(DrivingScenes, BuildByNameWithoutALoggedError) {
    scenes::registerGameScenes(engine);
    const std::pair<const char*, int> names[] = {{"Splash", 0},   {"mission", 2}, {"LapRace", 3},
                                                 {"carmover", 4}, {"Garage", -1}, {"", -1}};
    for (auto [name, index] : names) EXPECT_EQ(scenes::sceneIndex(name), index) << name;
    for (const char* name : {"LapRace", "CarMover"}) {
        Log::clear();
        engine.loadScene(scenes::sceneIndex(name));
        step(2);
        EXPECT_EQ(engine.activeScene().name(), name);
        for (const LogLine& l : Log::lines())
            EXPECT_NE(l.level, LogLevel::Error) << name << ": " << l.text;
    }
    engine.loadScene(3);
    step(1);
    auto* cam = findObjectOfType<game::VehicleCamera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->target && cam->carScript && cam->m_carScript);
    EXPECT_TRUE(cam->CarUI.speedText && cam->CarUI.nitroText && cam->CarUI.barShiftGUI);
    EXPECT_EQ(cam->CarUI.nitroText->text, "3");
}

}  // namespace
}  // namespace nw::test
