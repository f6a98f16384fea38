// The career's lap races through the real mission scene: the autopilot drives the
// player's car round each race level's circuit on its arcade drivetrain against three opponents.
#include <gtest/gtest.h>

#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "game/mission/RouteInfo.h"
#include "game/racing/InfoList.h"
#include "game/racing/M_VehicleControllerAI.h"
#include "game/racing/RaceLevel.h"
#include "game/vehicle/M_VehicleController.h"
#include "objects/MissionObjectsFixture.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/CarPhysics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/TextMesh.h"

namespace objects_test {
namespace {

class RaceDrive : public MissionObjects {
protected:
    // The level's route: the circuit's centre line, a point every few metres.
    const std::vector<nw::Vec3>& line(int level) {
        return gm().levels[static_cast<size_t>(level)]->getComponent<game::RouteInfo>()->path;
    }
    static size_t nearest(const std::vector<nw::Vec3>& line, nw::Vec3 p) {
        size_t best = 0;
        float bestSq = 1e30f;
        for (size_t i = 0; i < line.size(); ++i) {
            nw::Vec3 d = line[i] - p;
            float sq = d.x * d.x + d.z * d.z;
            if (sq < bestSq) {
                bestSq = sq;
                best = i;
            }
        }
        return best;
    }
    // Which way the route runs at its point nearest to `p`, level.
    static nw::Vec3 along(const std::vector<nw::Vec3>& line, nw::Vec3 p) {
        size_t i = nearest(line, p);
        nw::Vec3 d = line[(i + 1) % line.size()] - line[i];
        return nw::Vec3{d.x, 0, d.z}.normalized();
    }
    // Pure pursuit along the route: a point 14 m ahead, slowing where it turns within 45 m.
    void raceAutopilot(int level, float limit) {
        nw::GameObject& car = this->car();
        auto& arcade = *car.getComponent<nw::ArcadeCar>();
        auto& controller = *car.getComponent<game::M_VehicleController>();
        const std::vector<nw::Vec3>& path = line(level);
        ASSERT_GT(path.size(), 10u);
        const size_t n = path.size();
        auto point = [&](size_t i) { return path[i % n]; };
        double end = engine.time() + limit;
        double stuckSince = engine.time(), reverseUntil = 0;
        while (engine.time() < end && !succeeded() && !failed()) {
            nw::Vec3 p = car.transform().position();
            size_t i = nearest(path, p);
            nw::Vec3 to = point(i + 3) - p;
            float angle =
                nw::signedAngle(car.transform().forward(), {to.x, 0, to.z}, nw::Vec3::up());
            controller.CarSteer(std::clamp(angle / 12.0f, -1.0f, 1.0f));
            nw::Vec3 here = point(i + 1) - point(i), ahead = point(i + 10) - point(i + 9);
            float turn = nw::angle(nw::Vec3{here.x, 0, here.z}, nw::Vec3{ahead.x, 0, ahead.z});
            float wanted = turn > 30 ? 42.0f : 105.0f;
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
        // The arcade car and its controller wait for the lights with the three opponents.
        EXPECT_FALSE(car().getComponent<nw::ArcadeCar>()->enabled());
        EXPECT_EQ(gm().totalLaps, 2);
        EXPECT_EQ(gm().aiVehicles.size(), 5u);
        // The briefing says what wins a race, and only the race screen shows the speed.
        EXPECT_EQ(scene().findAny("text[1]")->getComponent<nw::Text>()->text,
                  "Win the race: 2 laps against 3 cars");
        EXPECT_FALSE(scene().findAny("speedText")->activeSelf());
        double from = engine.time();
        raceAutopilot(level, 240);
        std::printf("level %d: won after %.1f s; opponents at", level + 1, engine.time() - from);
        for (auto& ai : race->opponents)
            std::printf(" lap %d checkpoint %d,", ai->currentLap, ai->checkPointCounter);
        std::printf("\n");
        EXPECT_TRUE(succeeded()) << "time " << engine.time() << " laps "
                                 << (race->player() ? race->player()->lapNo : -1);
        ASSERT_TRUE(race->player());
        EXPECT_EQ(race->winner(), race->player());
        EXPECT_EQ(race->player()->rank, 1);
        ASSERT_TRUE(race->player()->textMesh);
        EXPECT_EQ(race->player()->textMesh->text, "1st");
    }
}

TEST_F(RaceDrive, EveryRaceLevelsStartMarkerIsItsPoleWhicheverLevelIsPlayed) {
    auto startOf = [&](int level) {
        return scene().findAny("start[" + std::to_string(level) + "]")->transform().position();
    };
    std::vector<nw::Vec3> fromLevel1;
    mission({{"LevelNo", 0}});
    for (int level : {7, 11, 15, 17}) fromLevel1.push_back(startOf(level));
    for (size_t i = 0; i < 4; ++i) {
        const int level = std::vector<int>{7, 11, 15, 17}[i];
        SCOPED_TRACE(level);
        mission({{"LevelNo", level}});
        // The car drops onto the pole from the marker: the same place either way.
        EXPECT_LT(nw::distance(startOf(level), fromLevel1[i]), 0.01f);
        nw::Vec3 car = this->car().transform().position();
        EXPECT_LT(
            nw::distance(nw::Vec3{car.x, 0, car.z}, nw::Vec3{fromLevel1[i].x, 0, fromLevel1[i].z}),
            0.5f);
    }
}

TEST_F(RaceDrive, TheLightsHoldTheCarAndTInSlowMotionWhilePTakesNoPart) {
    mission({{"LevelNo", 11}});
    auto& arcade = *car().getComponent<nw::ArcadeCar>();
    nw::Text& count = *gm().countText;
    nw::Vec3 grid = car().transform().position();
    engine.input().queueKey(nw::Key::W, true);  // floored through the countdown
    runFor(4.3f);
    EXPECT_EQ(count.text, "1");
    EXPECT_LT(arcade.speed, 1);
    nw::Vec3 now = car().transform().position();
    EXPECT_LT(nw::distance(nw::Vec3{grid.x, 0, grid.z}, nw::Vec3{now.x, 0, now.z}), 0.3f);
    runFor(1.5f);
    EXPECT_EQ(count.text, "Go");
    EXPECT_GT(arcade.speed, 10) << "it drives off at Go";
    engine.input().queueKey(nw::Key::W, false);
    auto press = [&](nw::Key k) {
        engine.input().queueKey(k, true);
        step(1);
        engine.input().queueKey(k, false);
        step(1);
    };
    press(nw::Key::P);
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 1);
    press(nw::Key::T);
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 0.7f);
    press(nw::Key::T);
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 1);
}

TEST_F(RaceDrive, RPutsTheCarBackOnTheTrackFacingAlongItWithoutARestart) {
    mission({{"LevelNo", 15}});
    runFor(5);  // past Go
    game::GameManager* running = &gm();
    // Stopped in the field beside the start straight, facing the wrong way.
    const std::vector<nw::Vec3>& path = line(15);
    nw::Vec3 on = path[4], fwd = along(path, on);
    nw::Vec3 beside = on + nw::Vec3{-fwd.z, 0, fwd.x} * 40;
    nw::RaycastHit ground;
    ASSERT_TRUE(nw::Physics::raycast(beside + nw::Vec3{0, 200, 0}, {0, -1, 0}, 400, ground));
    beside.y = ground.point.y + 1;
    car().transform().setPositionAndRotation(beside, nw::Quat::euler(0, 200, 0));
    body().setVelocity({});
    runFor(1);
    engine.input().queueKey(nw::Key::R, true);
    step(1);
    engine.input().queueKey(nw::Key::R, false);
    runFor(1.5f);
    ASSERT_EQ(game::GameManager::instance.get(), running) << "the scene was not reloaded";
    nw::Vec3 at = car().transform().position();
    nw::Vec3 off = at - on;
    EXPECT_LT(std::fabs(nw::dot(off, nw::Vec3{fwd.z, 0, -fwd.x})), 1) << "on the centre line";
    EXPECT_LT(std::fabs(nw::dot(off, fwd)), 5) << "beside where it stood";
    EXPECT_GT(nw::dot(car().transform().forward(), fwd), 0.95f) << "facing the way the race goes";
    EXPECT_FALSE(failed());
}

TEST_F(RaceDrive, APutBackNeverCountsALapCheckpoint) {
    mission({{"LevelNo", 17}});
    auto* race = gm().levels[17]->getComponent<game::RaceLevel>();
    runFor(5);
    game::InfoList& info = *race->player();
    nw::Transform& start = *info.nextLapTrigger;  // the start checkpoint, not yet passed
    const nw::Vec3 fwd = along(line(17), start.position());
    auto past = [&] { return nw::dot(car().transform().position() - start.position(), fwd); };
    auto resetBeside = [&] {
        // Off the track on the side away from the rest of the circuit, so the route's
        // nearest point is beside the checkpoint.
        car().transform().setPosition(start.position() + nw::Vec3{fwd.z, 0, -fwd.x} * 25 +
                                      nw::Vec3{0, 1, 0});
        body().setVelocity({});
        runFor(0.5f);
        engine.input().queueKey(nw::Key::R, true);
        step(1);
        engine.input().queueKey(nw::Key::R, false);
        runFor(1.5f);
    };
    // Set down short of the checkpoint still to pass: driving on through it counts it.
    resetBeside();
    EXPECT_EQ(info.triggerCount, 0);
    EXPECT_LT(past(), -3);
    EXPECT_EQ(info.nextLapTrigger.get(), &start);
    // Once it is passed, a reset beside it sets the car down past it, not in it again.
    auto* gate = start.gameObject().getComponent<nw::Collider>();
    info.onTriggerEnter(*gate);
    info.onTriggerExit(*gate);
    ASSERT_EQ(info.triggerCount, 1);
    resetBeside();
    EXPECT_EQ(info.triggerCount, 1);
    EXPECT_GT(past(), 3);
}

TEST_F(RaceDrive, ALostRaceSaysWhoWonAndThePlayersPlace) {
    mission({{"LevelNo", 7}});
    auto* race = gm().levels[7]->getComponent<game::RaceLevel>();
    ASSERT_TRUE(race);
    runFor(6);
    auto* red = race->opponents[0]->getComponent<game::InfoList>();
    red->lapNo = 2;
    step(1);
    // The place is the player's when the winner finished.
    int place = std::max(race->player()->rank, 2);
    const char* suffix[] = {"st", "nd", "rd", "th"};
    std::string line = "The red car won the race, you were " + std::to_string(place) +
                       suffix[std::min(place, 4) - 1];
    EXPECT_EQ(race->lostLine(), line);
    runFor(2);
    ASSERT_TRUE(failed());
    EXPECT_EQ(scene().findAny("failReason")->getComponent<nw::Text>()->text, line);
}

}  // namespace
}  // namespace objects_test
