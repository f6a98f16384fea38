// End to end on the race track: three opponents race two laps on their own, steered only
// by the track's turn zones, verges and probes; a car over the line ranks ahead of those
// still racing, and the stopped field's standings read in progress order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/racing/InfoList.h"
#include "game/racing/M_VehicleControllerAI.h"
#include "game/racing/PositionManager.h"
#include "platform/render/TextMesh.h"
#include "racing/RaceFixture.h"
#include "scenes/MissionProps.h"
#include "scenes/RaceOpponents.h"
#include "scenes/RaceTrack.h"

namespace nw::test {
namespace {

using game::InfoList;
using game::M_VehicleControllerAI;

class RaceTrackTest : public RaceTest {
protected:
    struct Racer {
        ArcadeCar* car = nullptr;
        M_VehicleControllerAI* ai = nullptr;
        InfoList* info = nullptr;
        float finishedAt = -1;
        float slowFor = 0, longestSlow = 0;
        int framesSinceFinish = -1;
        int rankAtFinish = 0;  // read two frames after crossing, once the standings caught up
        size_t finishedBefore = 0;
    };
    void SetUp() override {
        build([](Scene&) {});
        gm_ = &controller(2);
        grassGround(9);
        track_ = scenes::buildRaceTrack(scene(), kit_, {0, 0, 0});
        gm_->trackInfo = *track_.info;
    }
    Racer opponent(int slot) {
        GameObject& o = scenes::buildOpponent(scene(), track_.grid[static_cast<size_t>(slot)], slot,
                                              {0.8f, 0.2f, 0.2f, 1});
        Racer r;
        r.car = o.getComponent<ArcadeCar>();
        r.ai = o.getComponent<M_VehicleControllerAI>();
        r.info = o.getComponent<InfoList>();
        return r;
    }
    game::GameManager* gm_ = nullptr;
    scenes::props::Kit kit_;
    scenes::RaceTrack track_;
};

TEST_F(RaceTrackTest, ThreeOpponentsFinishTwoLapsInTheOrderTheStandingsShow) {
    std::vector<Racer> racers;
    for (int i = 1; i < 4; ++i) racers.push_back(opponent(i));
    auto& pm = make("positionManager").addComponent<game::PositionManager>();
    for (Racer& r : racers) pm.listOfCars.push_back({.infoList = *r.info});
    std::vector<InfoList*> crossed;
    float t = 0;
    bool all = stepUntil(
        [&] {
            t += 0.02f;
            bool done = true;
            for (Racer& r : racers) {
                if (r.finishedAt < 0 && r.ai->finishedRace()) {
                    r.finishedAt = t;
                    r.framesSinceFinish = 0;
                    r.finishedBefore = crossed.size();
                    crossed.push_back(r.info);
                }
                // The standings order a frame late, and the rank follows a frame later.
                if (r.framesSinceFinish >= 0 && r.framesSinceFinish++ == 2)
                    r.rankAtFinish = r.info->rank;
                if (r.finishedAt < 0) {
                    r.slowFor = r.car->speed < 5 ? r.slowFor + 0.02f : 0;
                    r.longestSlow = std::max(r.longestSlow, r.slowFor);
                }
                done = done && r.finishedAt >= 0;
            }
            return done && std::all_of(racers.begin(), racers.end(),
                                       [](const Racer& r) { return r.framesSinceFinish > 2; });
        },
        240);
    for (Racer& r : racers)
        std::printf("%s finished at %.1f s, %d put-backs, slowest spell %.2f s\n",
                    r.car->name().c_str(), r.finishedAt, r.ai->putBacks(), r.longestSlow);
    ASSERT_TRUE(all) << "not every opponent finished two laps in 240 s";
    for (Racer& r : racers) {
        SCOPED_TRACE(r.car->name());
        EXPECT_EQ(r.ai->currentLap, 2);
        EXPECT_EQ(r.info->lapNo, 2);
        // A stalled car is put back within 3 s; and they race, they do not keep stalling.
        EXPECT_LE(r.longestSlow, 3.05f);
        EXPECT_LE(r.ai->putBacks(), 4);
    }
    // A car over the line is a lap up on every car still racing, so it ranks ahead of them.
    // Among finished cars the standings go by where each coasts to (its distance to the next
    // checkpoint), not by who crossed first.
    for (const Racer& r : racers) {
        SCOPED_TRACE(r.car->name());
        EXPECT_GE(r.rankAtFinish, 1);
        EXPECT_LE(r.rankAtFinish, static_cast<int>(r.finishedBefore) + 1);
    }
    // With every car stopped, the list is in progress order and the texts show it.
    steps(100);
    ASSERT_EQ(pm.listOfCars.size(), racers.size());
    const char* places[] = {"1st", "2nd", "3rd"};
    for (size_t i = 0; i < pm.listOfCars.size(); ++i) {
        InfoList& info = *pm.listOfCars[i].infoList;
        SCOPED_TRACE(info.gameObject().name());
        if (i > 0) {
            EXPECT_GE(pm.listOfCars[i - 1].progress, pm.listOfCars[i].progress);
        }
        EXPECT_EQ(info.rank, static_cast<int>(i) + 1);
        EXPECT_EQ(info.textMesh->text, places[i]);
    }
}

}  // namespace
}  // namespace nw::test
