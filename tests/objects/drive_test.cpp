// Whole missions through the real physics: the car drives itself along a test level's
// route and its triggers end the mission as they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "objects/MissionObjectsFixture.h"
#include "objects/RouteFollow.h"
#include "objects/StraightLevel.h"

#include "game/mission/objective.h"
#include "game/racing/EnemyRam.h"
#include "game/racing/enemyhealth.h"
#include "game/racing/targetplayer.h"
#include "game/traffic/TrafficManager.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"

#include "game/mission/RouteInfo.h"
#include "platform/packages/CarPhysics.h"
#include "platform/render/Camera.h"
#include "scenes/DataFiles.h"

namespace objects_test {
namespace {

using nlohmann::json;

json item(const char* type, float z, float x = 0) {
    return {{"type", type}, {"at", {x, 0, z}}};
}

class Drive : public MissionObjects {
protected:
    // Level 0 and the open modes' level 20 start at the origin facing +Z.
    void level(json content, int totalcheckpoint, json freeRide = json::array()) {
        engine.contentDir = straightLevelContent(dataPath() / "tables", std::move(content),
                                                 totalcheckpoint, std::move(freeRide));
    }
    // Runs `controls` on the car every frame until the mission shows a panel or `limit`
    // seconds pass. Like a player, it puts the car back on its wheels when stuck a while.
    void drive(float limit, const std::function<void(nw::CarPhysics&)>& controls) {
        auto& car = *this->car().getComponent<nw::CarPhysics>();
        car.externalInput = true;
        const double from = engine.time();
        double end = from + limit;
        double stuckSince = engine.time();
        wonAfter = -1;
        while (engine.time() < end && !succeeded() && !failed()) {
            if (gm().win && wonAfter < 0) wonAfter = engine.time() - from;
            if (std::abs(car.speed) > 3) stuckSince = engine.time();
            if (engine.time() - stuckSince > 2) {
                gm().resetbtn();
                stuckSince = engine.time();
            }
            if (!gm().missionEnded()) controls(car);
            step(1);
        }
    }
    double wonAfter = -1;  // seconds from the start of the last drive to its goal
    // Prints the level's autopilot time and budget, and checks the budget leaves its margin.
    void budgetHolds(int level);

    // Full throttle straight ahead.
    void driveUntilTheEnd(float limit = 40) {
        drive(limit, [](nw::CarPhysics& car) { car.throttleInput = 1; });
    }
    // Keeps `lane` metres right of the played route's centre line, looking 12 m ahead, at a
    // steady speed, slower in bends; driveLevel is true when the career level succeeded.
    bool driveLevel(int level, float limit, float lane = 0) {
        mission({{"LevelNo", level}});
        traffic = engine.findObjectOfType<game::TrafficManager>();
        trafficMet = 0;
        std::vector<bool> met(traffic ? traffic->pool.size() : 0, false);
        followRoute(limit, lane, [&] {
            if (!traffic) return;
            const nw::Vec3 p = car().transform().position();
            for (size_t i = 0; i < traffic->pool.size(); ++i) {
                const nw::GameObject& other = *traffic->pool[i];
                if (!other.activeSelf()) continue;
                if (nw::distance(other.transform().position(), p) < 30 && !met[i])
                    met[i] = true, ++trafficMet;
            }
        });
        return succeeded();
    }
    game::TrafficManager* traffic = nullptr;  // the played level's, if it has traffic
    int trafficMet = 0;                       // traffic cars that came within 30 m
    // Behind a traffic car going its way within 35 m ahead and less than a car's width
    // beside its path, the speed (km/h) that keeps 1.5 s to it, none within 5 m: it
    // follows rather than squeezing past. Only traffic holds it back: walls and hurdles are
    // there to be driven at.
    float behindTraffic(const nw::Transform& t) const {
        float hold = nw::kInfinity;
        if (!traffic) return hold;
        for (const auto& other : traffic->pool) {
            if (!other->activeSelf()) continue;
            const nw::Vec3 local = t.inverseTransformPoint(other->transform().position());
            if (local.z < 0 || local.z > 35 + 4.2f || std::fabs(local.x) > 2.6f ||
                nw::dot(other->transform().forward(), t.forward()) < 0.5f)
                continue;
            hold = std::min(hold, std::max(0.0f, local.z - 4.2f - 5) / 1.5f * 3.6f);
        }
        return hold;
    }
    void followRoute(float limit, float lane = 0, const std::function<void()>& watch = {}) {
        auto* played = engine.findObjectOfType<game::RouteInfo>();
        ASSERT_TRUE(played) << "the mission has a route";
        const game::RouteInfo& route = *played;
        drive(limit, [&](nw::CarPhysics& car) {
            if (watch) watch();
            nw::Transform& t = this->car().transform();
            nw::Vec3 ahead = aheadOnRoute(route.path, route.loop, t.position(), 12);
            nw::Vec3 along = aheadOnRoute(route.path, route.loop, t.position(), 13) - ahead;
            ahead = ahead + nw::cross(nw::Vec3::up(), along).normalized() * lane;
            nw::Vec3 to = ahead - t.position();
            float angle = nw::signedAngle(t.forward(), {to.x, 0, to.z}, nw::Vec3::up());
            car.steerInput = std::clamp(angle / 25.0f, -1.0f, 1.0f);
            float wanted = std::abs(angle) > 20 ? 30.0f : 55.0f;
            wanted = std::min(wanted, behindTraffic(t));
            car.throttleInput = car.speed < wanted ? 1.0f : 0.0f;
            car.brakeInput = car.speed > wanted + 10 ? 1.0f : 0.0f;
        });
    }
};

TEST_F(Drive, PassingTheRoutesCheckpointsSucceeds) {
    level({item("checkpoint", 25), item("ring1", 35), item("checkpoint", 50)}, 2);
    mission({{"Coins", 0}});
    driveUntilTheEnd();
    EXPECT_TRUE(succeeded());
    EXPECT_FALSE(failed());
    EXPECT_EQ(gm().CollectCheckPoint, 2);
    EXPECT_EQ(gm().CollectCoins, 1);
    runFor(3);  // the count-up pays the base reward
    EXPECT_EQ(coins(), 100 + 500);
}

TEST_F(Drive, CrashingIntoAHurdleFails) {
    level({item("hurdle", 30), item("checkpoint", 60)}, 1);
    mission();
    driveUntilTheEnd();
    EXPECT_TRUE(failed());
    EXPECT_FALSE(succeeded());
}

TEST_F(Drive, AHurdlePastASavePointOffersAContinueThatRunsOut) {
    level({item("savePoint", 15), item("hurdle", 40), item("checkpoint", 70)}, 1);
    mission();
    bool offered = false;
    drive(60, [&](nw::CarPhysics& car) {
        car.throttleInput = 1;
        offered = offered || gm().WatchVideoAdPanel->activeSelf();
    });
    EXPECT_TRUE(gm().Savepoint);
    EXPECT_TRUE(offered);
    EXPECT_TRUE(failed()) << "no video network is ready, so the offer expires";
}

TEST_F(Drive, TheFinishLineSucceedsAndCheckpointsOnTheWayOnlyCount) {
    level({item("checkpoint", 20), item("finishLine", 40)}, 0);
    mission();
    driveUntilTheEnd();
    EXPECT_TRUE(succeeded());
    EXPECT_EQ(gm().CollectCheckPoint, 1);
}

TEST_F(Drive, AFreeRideEndsAtItsEndPoint) {
    level(json::array(), 0, {item("checkpoint", 20), item("endPoint", 40)});
    mission({{"Mode", 1}});
    driveUntilTheEnd();
    EXPECT_TRUE(failed());
    EXPECT_EQ(gm().CollectCheckPoint, 1);
}

}  // namespace
}  // namespace objects_test

namespace objects_test {
namespace {

TEST_F(Drive, EveryCareerLevelCanBeDrivenToSuccessAlongItsRoad) {
    struct Case {
        int level;
        float lane;
        bool traffic = false;  // the level's entry asks for traffic (a bump is no failure)
    };
    // Levels 7, 11, 15 and 17 are lap races on the race track (race_drive_test.cpp), level 6
    // is won by wrecking the enemy car (below).
    int met = 0;
    for (Case c : {Case{0, 0}, Case{1, 0, true}, Case{2, 0}, Case{3, 2.5f}, Case{4, 0}, Case{5, 0},
                   Case{8, -2.5f}, Case{9, 0}, Case{10, 0}, Case{12, 0}, Case{13, 0, true},
                   Case{14, 2.5f}, Case{16, 0, true}, Case{18, -2.5f}, Case{19, 2.5f}}) {
        SCOPED_TRACE(c.level);
        EXPECT_TRUE(driveLevel(c.level, 120, c.lane))
            << "checkpoints passed: " << gm().CollectCheckPoint << " of " << gm().totalcheckpoint
            << " broken part: " << gm().GameoverOnce << " failed: " << failed()
            << " time: " << engine.time();
        EXPECT_EQ(traffic != nullptr, c.traffic);
        if (traffic) {
            EXPECT_GT(traffic->activeCars(), 3);
        }
        met += trafficMet;
        budgetHolds(c.level);
    }
    EXPECT_GT(met, 3) << "the autopilot drove among traffic, not only past empty lanes";
}

// A level's time budget is the autopilot's time to its goal times a margin that grows
// gently through the career (a person meets more hazards later on, which cost them more
// than the autopilot); the budget script prints these lines.
float budgetMargin(int level) {
    return 1.5f + 0.3f * static_cast<float>(level) / 19;
}

void Drive::budgetHolds(int level) {
    const float margin = budgetMargin(level);
    std::printf("level %d: autopilot %.1f s, budget %.0f s, margin %.2f, reward %d\n", level + 1,
                wonAfter, gm().totalTime, margin, gm().levelreward);
    EXPECT_GE(gm().totalTime, wonAfter * margin * 0.9) << "the budget leaves the margin";
}

TEST_F(Drive, ChaseLevelsAreWonWithTheRunnerHuntingTheCar) {
    struct Case {
        int level;
        float lane;
    };
    nw::ensureNavigation(engine);  // as the game's engine has it
    for (Case c : {Case{10, -2.5f}, Case{18, -2.5f}}) {
        SCOPED_TRACE(c.level);
        mission({{"LevelNo", c.level}});
        auto* runner =
            gm().obj->Animals[static_cast<size_t>(c.level)]->getComponent<game::targetplayer>();
        ASSERT_TRUE(runner);
        nw::Vec3 from = runner->transform().position();
        float closest = 1e9f;
        followRoute(120, c.lane, [&] {
            closest = std::min(closest, nw::distance(runner->transform().position(),
                                                     car().transform().position()));
        });
        EXPECT_TRUE(succeeded());
        EXPECT_TRUE(runner->enabled());
        EXPECT_TRUE(runner->spcheck) << "the car at race pace makes it run faster";
        EXPECT_GT(nw::distance(runner->transform().position(), from), 20) << "it gave chase";
        EXPECT_LT(closest, 60) << "it kept on the car's heels";
        EXPECT_EQ(runner->agent->speed, 0) << "and stopped when the mission was won";
    }
}

TEST_F(Drive, TheEnemyLevelIsWonByRammingTheEnemyCarToAWreck) {
    mission({{"LevelNo", 6}});
    nw::GameObject* enemy = scene().findAny("enemyCar");
    ASSERT_TRUE(enemy);
    auto* health = enemy->getComponent<game::enemyhealth>();
    nw::Ref<nw::GameObject> enemyRef = *enemy;
    double backOffUntil = 0;
    int lastHits = 0;
    drive(120, [&](nw::CarPhysics& car) {
        if (!enemyRef) return;
        auto* ram = enemyRef->getComponent<game::EnemyRam>();
        if (ram && ram->hits != lastHits) {
            lastHits = ram->hits;
            backOffUntil = engine.time() + 1.2;  // back off to take another run at it
        }
        nw::Transform& t = this->car().transform();
        nw::Vec3 to = enemyRef->transform().position() - t.position();
        float angle = nw::signedAngle(t.forward(), {to.x, 0, to.z}, nw::Vec3::up());
        bool backing = engine.time() < backOffUntil;
        car.steerInput = std::clamp(angle / 25.0f, -1.0f, 1.0f) * (backing ? -1.0f : 1.0f);
        car.throttleInput = backing ? 0.0f : 1.0f;
        car.brakeInput = backing ? 1.0f : 0.0f;
    });
    EXPECT_TRUE(health && health->die);
    EXPECT_TRUE(succeeded());
    budgetHolds(6);
    runFor(10.5f);
    EXPECT_FALSE(enemyRef) << "the wreck is removed 10 s later";
}

TEST_F(Drive, AFreeRideAlongItsRoadReachesItsEndPointAndACoinHuntPaysItsRings) {
    mission({{"Mode", 1}});
    followRoute(120);
    EXPECT_TRUE(failed()) << "the end point closes the ride through the failure panel";
    EXPECT_GE(gm().CollectCheckPoint, 5);
    EXPECT_GT(gm().CollectCoins, 0);

    mission({{"Mode", 2}, {"CoinsMode", 1}, {"Coins", 0}});
    followRoute(60);
    EXPECT_GE(coins(), 1000) << "rings along the centre line";
}

// The strongest, lightest, fastest car the vehicle table accepts still drives: full throttle
// with hard steering and braking keeps the car and the camera at finite places.
TEST_F(Drive, TheMostExtremeCarTheTableAcceptsStaysFinite) {
    level(json::array(), 0);
    const auto path = std::filesystem::path(engine.contentDir) / "vehicles.json";
    json vehicles = json::parse(std::ifstream(path));
    for (auto& v : vehicles["vehicles"]) {
        v["engineTorque"] = 10000;
        v["mass"] = 100;
        v["maxspeed"] = 500;
        v["maxEngineRPM"] = 50000;
        v["length"] = 1;
        v["width"] = 0.5;
        v["height"] = 0.5;
    }
    std::ofstream(path, std::ios::trunc) << vehicles.dump();
    mission({{"Mode", 1}});  // a free ride: nothing ends it
    ASSERT_FALSE(nw::Log::contains("vehicles.json", nw::LogLevel::Error));
    auto finite = [](nw::Vec3 p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    };
    auto& physics = *car().getComponent<nw::CarPhysics>();
    physics.externalInput = true;
    float fastest = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        physics.throttleInput = frame % 300 < 200 ? 1.0f : -1.0f;
        physics.steerInput = frame % 120 < 60 ? 1.0f : -1.0f;
        physics.brakeInput = frame % 300 >= 280 ? 1.0f : 0.0f;
        step(1);
        ASSERT_TRUE(finite(car().transform().position())) << "frame " << frame;
        ASSERT_TRUE(std::isfinite(physics.speed)) << "frame " << frame;
        fastest = std::max(fastest, std::fabs(physics.speed));
    }
    EXPECT_GT(fastest, 20) << "the car really drove";
    ASSERT_NE(nw::currentCamera(), nullptr);
    EXPECT_TRUE(finite(nw::currentCamera()->transform().position()));
}

}  // namespace
}  // namespace objects_test
