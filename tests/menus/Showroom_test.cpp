// The room the menu and the garage show their cars in: the floor under the whole garage row
// at the height the cars stand at, a sun shining down on it, and without the room's file the
// cars still shown with the problem logged.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "scenes/Showroom.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

class Showroom : public EngineTest {
protected:
    // The room with a full garage row of 24 cars.
    void room() {
        Log::clear();
        build([](Scene& s) { scenes::buildShowroom(s, std::vector<scenes::VehicleSpec>(24)); });
    }
    Transform* inRoom(const char* name) {
        GameObject* room = scene().findAny("showroom");
        return room ? room->transform().find(name) : nullptr;
    }
    static std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const LogLine& l : Log::lines())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }
};

TEST_F(Showroom, TheWholeRowStandsOnTheFloorUnderTheSun) {
    room();
    EXPECT_TRUE(errors().empty()) << errors().front();
    Transform* floor = inRoom("floor");
    ASSERT_NE(floor, nullptr);
    const Vec3 at = floor->position(), size = floor->lossyScale();
    for (const char* car : {"vehicles[0]", "vehicles[23]"}) {
        const Vec3 p = scene().findAny(car)->transform().position();
        EXPECT_NEAR(at.y + size.y / 2, p.y, 1e-4f) << car << " stands on the floor's top";
        EXPECT_LT(std::abs(p.x - at.x), size.x / 2 - 10) << car << " has floor round it";
    }
    Transform* sun = inRoom("light");
    ASSERT_NE(sun, nullptr);
    auto* light = sun->gameObject().getComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type, LightType::Directional);
    EXPECT_LT(sun->forward().y, -0.5f) << "it shines down on the floor";
    EXPECT_NE(inRoom("backWall"), nullptr);
}

TEST_F(Showroom, WithoutItsFileTheCarsStillShowAndTheProblemIsLogged) {
    const auto content = dataPath() / "content";
    std::filesystem::create_directories(content);
    std::filesystem::copy(std::filesystem::path(NW_SOURCE_DATA_DIR) / "prefabs",
                          content / "prefabs", std::filesystem::copy_options::recursive);
    std::filesystem::remove(content / "prefabs" / "showroom.json");
    engine.contentDir = content.string();
    room();
    const std::vector<std::string> lines = errors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("prefabs/showroom.json"), std::string::npos) << lines[0];
    GameObject* room = scene().findAny("showroom");
    ASSERT_NE(room, nullptr);
    EXPECT_NE(room->getComponent<RenderSettings>(), nullptr) << "the sky and ambient light stay";
    EXPECT_NE(scene().findAny("vehicles[23]"), nullptr);
    EXPECT_NE(scene().findAny("Dino"), nullptr);
}

}  // namespace
}  // namespace nw::test
