// Lap counting per car and the standings made from it: scores, stable order, suffixes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/racing/InfoList.h"
#include "game/racing/PositionManager.h"
#include "platform/render/TextMesh.h"
#include "racing/RaceFixture.h"

namespace nw::test {
namespace {

using game::InfoList;
using game::PositionManager;

class StandingsTest : public RaceTest {
protected:
    void SetUp() override {
        build([](Scene&) {});
        gm_ = &controller(2);
        cps_ = track(*gm_, 4);
    }
    InfoList& car(const std::string& name, Vec3 at = {}) {
        GameObject& o = make(name);
        o.transform().setPosition(at);
        auto& info = o.addComponent<InfoList>();
        GameObject& label = make(name + "Text", &o);
        info.textMesh = label.addComponent<TextMesh>();
        return info;
    }
    // Enter and leave as one of the car's colliders: the test leaves what it entered.
    void enter(InfoList& car, int cp) { car.onTriggerEnter(*cps_[static_cast<size_t>(cp)]); }
    void leave(InfoList& car, int cp) { car.onTriggerExit(*cps_[static_cast<size_t>(cp)]); }
    void pass(InfoList& car, int cp) {
        enter(car, cp);
        leave(car, cp);
    }
    game::GameManager* gm_ = nullptr;
    std::vector<Collider*> cps_;
};

TEST_F(StandingsTest, ScoresWeighLapsThenCheckpointsThenDistance) {
    EXPECT_FLOAT_EQ(game::raceProgress(0, 3, 40), 7460);
    EXPECT_FLOAT_EQ(game::raceProgress(1, 2, 13.5f) - game::raceProgress(0, 2, 13.5f), 100000);
    EXPECT_FLOAT_EQ(game::raceProgress(0, 0, 0), 0);
    EXPECT_LT(game::raceProgress(0, 0, 20), game::raceProgress(0, 0, 10));
}

TEST_F(StandingsTest, LapsCloseOnTheLastCheckpointAndTheTextHidesAtTheEnd) {
    InfoList& c = car("car");
    step(1);
    EXPECT_EQ(c.totalCheckPoints, 4);
    EXPECT_EQ(c.nextLapTrigger.get(), &cps_[0]->transform());
    EXPECT_FALSE(c.textMesh->gameObject().activeSelf());  // hidden for the first 5 seconds
    step(static_cast<int>(4.9f / kFrame));
    EXPECT_FALSE(c.textMesh->gameObject().activeSelf());
    step(static_cast<int>(0.3f / kFrame));
    EXPECT_TRUE(c.textMesh->gameObject().activeSelf());

    for (int cp : {0, 1, 2}) pass(c, cp);
    EXPECT_EQ(c.triggerCount, 3);
    pass(c, 3);  // the first pass's last checkpoint closes lap 1
    EXPECT_EQ(c.lapNo, 1);
    EXPECT_EQ(c.triggerCount, 0);
    for (int cp : {0, 1, 2}) pass(c, cp);
    EXPECT_TRUE(c.textMesh->gameObject().activeSelf());
    pass(c, 3);
    EXPECT_EQ(c.lapNo, 2);
    EXPECT_FALSE(c.textMesh->gameObject().activeSelf());
}

TEST_F(StandingsTest, OutOfOrderAndRepeatedCheckpointsCountButCloseNoLap) {
    InfoList& c = car("car");
    step(1);
    enter(c, 0);
    enter(c, 0);  // a second collider of the same car: still one entry
    EXPECT_EQ(c.triggerCount, 1);
    leave(c, 0);
    leave(c, 0);
    enter(c, 0);  // reversing out and in again counts again
    EXPECT_EQ(c.triggerCount, 2);
    leave(c, 0);
    EXPECT_EQ(c.nextLapTrigger.get(), &cps_[1]->transform());
    pass(c, 2);  // skipped 1: counted, and the next one expected is 3
    pass(c, 0);  // unexpected, count reaches 4: no lap
    EXPECT_EQ(c.triggerCount, 4);
    EXPECT_EQ(c.lapNo, 0);
    EXPECT_EQ(c.nextLapTrigger.get(), &cps_[1]->transform());
    // A volume that is no lap checkpoint changes nothing.
    GameObject& coin = make("coin");
    auto& other = coin.addComponent<BoxCollider>();
    c.onTriggerEnter(other);
    EXPECT_EQ(c.triggerCount, 4);
}

TEST_F(StandingsTest, DistanceToTheNextCheckpointFollowsTheCar) {
    InfoList& c = car("car", {3, 1, -4});
    step(1);
    EXPECT_NEAR(c.distanceToNextTrigger, 5, 1e-4);
    enter(c, 0);
    step(1);
    EXPECT_NEAR(c.distanceToNextTrigger, std::sqrt(9.0f + 196.0f), 1e-3);
}

TEST_F(StandingsTest, OrderIsStableAndTextsReadFirstToFourth) {
    std::vector<InfoList*> cars;
    for (int i = 0; i < 4; ++i)
        cars.push_back(&car("car" + std::to_string(i), {0, 1, -100}));  // all equally far
    auto& pm = make("positionManager").addComponent<PositionManager>();
    for (InfoList* c : cars) pm.listOfCars.push_back({.infoList = *c});
    step(2);
    // Equal scores: the listed order stands.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cars[static_cast<size_t>(i)]->rank, i + 1);
        EXPECT_EQ(pm.listOfCars[static_cast<size_t>(i)].infoList.get(),
                  cars[static_cast<size_t>(i)]);
    }
    const char* expected[] = {"1st", "2nd", "3rd", "4th"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cars[static_cast<size_t>(i)]->textMesh->text, expected[i]);

    // The last car passes a checkpoint: it leads after the re-sort, and shows it a frame later.
    enter(*cars[3], 0);
    step(1);
    EXPECT_EQ(pm.listOfCars[0].infoList.get(), cars[3]);
    EXPECT_EQ(cars[3]->rank, 4);
    step(1);
    EXPECT_EQ(cars[3]->rank, 1);
    EXPECT_EQ(cars[3]->textMesh->text, "1st");
    EXPECT_EQ(cars[0]->textMesh->text, "2nd");
    EXPECT_EQ(cars[2]->textMesh->text, "4th");
}

}  // namespace
}  // namespace nw::test
