// End to end on each shipped circuit: three opponents race two laps on their own, steered
// only by the track's turn zones, verges and probes, with the winner leading the
// standings; and on the oval they get past a car left standing on the grid or stopped
// across the track.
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
#include "scenes/CircuitData.h"
#include "scenes/MissionProps.h"
#include "scenes/RaceOpponents.h"
#include "scenes/RaceTrack.h"

namespace nw::test {
namespace {

using game::InfoList;
using game::M_VehicleControllerAI;

class RaceTrackTest : public RaceTest, public ::testing::WithParamInterface<const char*> {
protected:
    struct Racer {
        ArcadeCar* car = nullptr;
        M_VehicleControllerAI* ai = nullptr;
        InfoList* info = nullptr;
        float finishedAt = -1;
        float slowFor = 0, longestSlow = 0;
        int putBacksSeen = 0;
        // Its place in the standings just after it finished (they show one frame late).
        int rankAtFinish = 0;
        std::string textAtFinish;
    };
    void SetUp() override { race("oval"); }
    void race(const std::string& name) {
        build([](Scene&) {});
        gm_ = &controller(2);
        circuitWorld(name);
        circuit_ = scenes::loadCircuit(name);
        ASSERT_TRUE(circuit_) << name;
        track_ = scenes::buildRaceTrack(scene(), kit_, &*circuit_);
        gm_->trackInfo = track_.info->gameObject();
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
    // A car whose driver never drives, as a player's left standing or crashed.
    ArcadeCar& standing(Vec3 at, float yaw) {
        ArcadeCar& c = arcadeCar({.name = "standing", .tag = "Player"}, at, yaw);
        c.setEnabled(false);
        return c;
    }
    // Steps until every racer has counted `checkPoints` lap checkpoints, or `seconds` pass.
    bool allReach(std::vector<Racer>& racers, int checkPoints, float seconds) {
        float t = 0;
        bool all = stepUntil(
            [&] {
                t += 0.02f;
                bool done = true;
                for (Racer& r : racers) {
                    if (r.finishedAt < 0 && r.ai->checkPointCounter >= checkPoints - 1)
                        r.finishedAt = t;
                    done = done && r.finishedAt >= 0;
                }
                return done;
            },
            seconds);
        for (Racer& r : racers)
            std::printf("%s reached checkpoint %d at %.1f s, %d put-backs\n", r.car->name().c_str(),
                        checkPoints, r.finishedAt, r.ai->putBacks());
        return all;
    }
    game::GameManager* gm_ = nullptr;
    scenes::props::Kit kit_;
    std::optional<scenes::Circuit> circuit_;
    scenes::RaceTrack track_;
};

class CircuitRace : public RaceTrackTest {
protected:
    void SetUp() override { race(GetParam()); }
};

TEST_P(CircuitRace, ThreeOpponentsFinishTwoLapsAndTheWinnerLeadsTheStandings) {
    std::vector<Racer> racers;
    for (int i = 1; i < 4; ++i) racers.push_back(opponent(i));
    auto& pm = make("positionManager").addComponent<game::PositionManager>();
    for (Racer& r : racers) pm.listOfCars.push_back({.infoList = *r.info});
    std::vector<Racer*> crossed;
    float t = 0;
    auto notePlaces = [&] {
        for (Racer& r : racers)
            if (r.finishedAt >= 0 && r.rankAtFinish == 0 && t >= r.finishedAt + 0.039f) {
                r.rankAtFinish = r.info->rank;
                r.textAtFinish = r.info->textMesh->text;
            }
    };
    bool all = stepUntil(
        [&] {
            t += 0.02f;
            notePlaces();
            bool done = true;
            for (Racer& r : racers) {
                if (r.finishedAt < 0 && r.ai->finishedRace()) {
                    r.finishedAt = t;
                    crossed.push_back(&r);
                }
                if (r.finishedAt < 0) {
                    // A put-back ends a slow spell: the car starts again from a standstill.
                    bool putBack = r.ai->putBacks() != r.putBacksSeen;
                    r.slowFor = r.car->speed < 5 && !putBack ? r.slowFor + 0.02f : 0;
                    r.longestSlow = std::max(r.longestSlow, r.slowFor);
                }
                done = done && r.finishedAt >= 0;
            }
            return done;
        },
        240);
    std::printf("%s: a lap of %.0f m\n", GetParam(), track_.path->length());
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
    // The winner leads the standings as it finishes, which is when a race level decides.
    // (Finished cars park past the line, where a later one may pass them, and the
    // standings, by distance to the next checkpoint, may then put that one ahead.)
    ASSERT_EQ(pm.listOfCars.size(), crossed.size());
    EXPECT_EQ(crossed[0]->rankAtFinish, 1);
    EXPECT_EQ(crossed[0]->textAtFinish, "1st");
}

INSTANTIATE_TEST_SUITE_P(Shipped, CircuitRace,
                         ::testing::Values("oval", "hairpins", "climb", "banked"));

TEST_F(RaceTrackTest, TheOpponentBehindAPlayerStandingOnTheGridPassesItAndRaces) {
    standing(track_.grid[0].position + Vec3{0, 0.1f, 0}, track_.grid[0].yaw);
    std::vector<Racer> racers;
    for (int i = 1; i < 4; ++i) racers.push_back(opponent(i));
    // Past the standing car, through the start checkpoint, round the first corner and
    // through the next checkpoint: the car behind it (slot 2) too, without a put-back.
    ASSERT_TRUE(allReach(racers, 2, 40));
    EXPECT_EQ(racers[1].ai->putBacks(), 0);
}

TEST_F(RaceTrackTest, AnOpponentGetsPastACarStoppedAcrossTheTrack) {
    // Crossways on the straight after the second checkpoint, before the next corner.
    const float at = circuit_->checkpoints[1] + 40;
    standing(track_.path->place(at, 3, 0.2f), track_.path->headingAt(at) + 90);
    std::vector<Racer> racers{opponent(1)};
    ASSERT_TRUE(allReach(racers, 3, 60));
    EXPECT_EQ(racers[0].ai->putBacks(), 0);
}

}  // namespace
}  // namespace nw::test
