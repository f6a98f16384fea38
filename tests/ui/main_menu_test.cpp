// The way in for a player who starts the game with no arguments: the splash gives way to
// the main menu, whose Play button loads the mission behind a loading bar that fills.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

class MainMenu : public EngineTest {
protected:
    GameObject* find(const std::string& name) { return engine.activeScene().findAny(name); }
};

TEST_F(MainMenu, SplashThenMenuThenPlayLoadsTheMissionBehindTheLoadingBar) {
    scenes::registerGameScenes(engine);
    engine.loadScene(0);
    step(1);
    EXPECT_EQ(engine.activeScene().name(), "Splash");
    step(120);  // two seconds
    ASSERT_EQ(engine.activeScene().name(), "MainMenu");

    GameObject* play = find("playButton");
    ASSERT_NE(play, nullptr);
    GameObject* loading = find("Loading");
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->activeInHierarchy());
    Image* fill = find("loadingFill")->getComponent<Image>();
    ASSERT_TRUE(play->getComponent<Button>()->click());
    // A second press while loading starts nothing more.
    EXPECT_FALSE(play->getComponent<Button>()->click());
    EXPECT_TRUE(loading->activeInHierarchy());

    float last = -1;
    int frames = 0;
    while (engine.activeScene().name() == "MainMenu" && frames < 30) {
        EXPECT_GE(fill->fillAmount, last);
        last = fill->fillAmount;
        step(1);
        ++frames;
    }
    EXPECT_GT(last, 0);
    EXPECT_EQ(engine.activeScene().name(), "Mission");
    EXPECT_NE(find("vehicles[0]"), nullptr);
}

}  // namespace
}  // namespace nw::test
