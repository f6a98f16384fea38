// The career's lap races through the real mission scene: the autopilot drives the
// player's car round the race track on its arcade drivetrain against three opponents.
#include <gtest/gtest.h>

#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/racing/InfoList.h"
#include "game/racing/RaceLevel.h"
#include "game/vehicle/M_VehicleController.h"
#include "objects/MissionObjectsFixture.h"
#include "platform/core/Engine.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/CarPhysics.h"
#include "platform/render/TextMesh.h"
#include "scenes/RaceTrack.h"

namespace objects_test {
namespace {

class RaceDrive : public MissionObjects {
protected:
    // Pure pursuit along the track's centre line: a point 14 m ahead, slowing for corners.
    void raceAutopilot(float limit) {
        nw::GameObject& car = this->car();
        auto& arcade = *car.getComponent<nw::ArcadeCar>();
        auto& controller = *car.getComponent<game::M_VehicleController>();
        const std::vector<nw::Vec3> line = scenes::raceLine();
        double end = engine.time() + limit;
        double stuckSince = engine.time(), reverseUntil = 0;
        while (engine.time() < end && !succeeded() && !failed()) {
            nw::Vec3 p = car.transform().position();
            // The nearest leg, and how far along it the car is.
            size_t best = 0;
            float bestDist = 1e9f, along = 0;
            for (size_t i = 0; i < line.size(); ++i) {
                nw::Vec3 a = line[i], b = line[(i + 1) % line.size()];
                nw::Vec3 d = b - a;
                float len = d.magnitude();
                float t = std::clamp(nw::dot(p - a, d / len), 0.0f, len);
                float dist = nw::distance(p, a + d / len * t);
                if (dist < bestDist) {
                    bestDist = dist;
                    best = i;
                    along = t;
                }
            }
            nw::Vec3 a = line[best], b = line[(best + 1) % line.size()];
            float len = nw::distance(a, b), ahead = along + 14;
            nw::Vec3 target = ahead <= len ? a + (b - a) / len * ahead
                                           : b + (line[(best + 2) % line.size()] - b).normalized() *
                                                     (ahead - len);
            nw::Vec3 to = target - p;
            float angle =
                nw::signedAngle(car.transform().forward(), {to.x, 0, to.z}, nw::Vec3::up());
            controller.CarSteer(std::clamp(angle / 12.0f, -1.0f, 1.0f));
            float wanted = len - along < 60 || along < 12 ? 40.0f : 105.0f;
            arcade.accelFwd = arcade.speed < wanted ? 1.0f : 0.0f;
            arcade.accelBack = arcade.speed > wanted + 5 ? 1.0f : 0.0f;
            // Like a player against a barrier: back off it for a moment, wheel the other way.
            if (arcade.speed > 5) stuckSince = engine.time();
            if (engine.time() - stuckSince > 1.5) reverseUntil = engine.time() + 1.5;
            if (engine.time() < reverseUntil) {
                controller.CarSteer(angle > 0 ? -1.0f : 1.0f);
                arcade.accelFwd = 0;
                arcade.accelBack = 1;
                stuckSince = engine.time();
            }
            step(1);
        }
    }
};

TEST_F(RaceDrive, EveryRaceLevelIsWonOnTheTrackWithTheArcadeDrivetrain) {
    for (int level : {7, 11, 15, 17}) {
        SCOPED_TRACE(level);
        mission({{"LevelNo", level}});
        auto* race = gm().levels[static_cast<size_t>(level)]->getComponent<game::RaceLevel>();
        ASSERT_TRUE(race);
        step(2);
        EXPECT_FALSE(car().getComponent<nw::CarPhysics>()->enabled());
        EXPECT_TRUE(car().getComponent<nw::ArcadeCar>()->enabled());
        EXPECT_EQ(gm().totalLaps, 2);
        EXPECT_EQ(gm().aiVehicles.size(), 3u);
        // The briefing says what wins a race, and only the race screen shows the speed.
        EXPECT_EQ(scene().findAny("text[1]")->getComponent<nw::Text>()->text,
                  "Win the race: 2 laps against 3 cars");
        EXPECT_FALSE(scene().findAny("speedText")->activeSelf());
        raceAutopilot(240);
        EXPECT_TRUE(succeeded()) << "time " << engine.time() << " laps "
                                 << (race->player() ? race->player()->lapNo : -1);
        ASSERT_TRUE(race->player());
        EXPECT_EQ(race->winner(), race->player());
        EXPECT_EQ(race->player()->rank, 1);
        ASSERT_TRUE(race->player()->textMesh);
        EXPECT_EQ(race->player()->textMesh->text, "1st");
    }
}

}  // namespace
}  // namespace objects_test
