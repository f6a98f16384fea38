// The chase missions' behaviours: the runner's speed-ups, the enemy car's splash and
// wreck, and the wheeled car's water and ramp handling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/racing/chaseenemy.h"
#include "game/racing/enemyhealth.h"
#include "game/racing/targetplayer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/packages/ArcadeCarAI.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarTemplate.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "racing/RaceFixture.h"

namespace nw::test {
namespace {

// A fixture with the mission controller and a player car whose driving component is off, so its
// speed is a plain value that the test writes and the chase behaviours read. The scene's objects
// own what gm_ and physics_ point to.
class ChaseTest : public RaceTest {
protected:
    void SetUp() override {
        build([](Scene&) {});
        gm_ = &controller(0);
        grassGround(2);
        GameObject& car = buildCar(scene(), CarSpec{});
        car.transform().setPosition({0, 0.5f, 30});
        gm_->vehicleObj = car;
        physics_ = car.getComponent<CarPhysics>();
        physics_->setEnabled(false);  // the test sets its speed
    }
    // Builds what the behaviour works with: a navigation agent on its own object and an Animation
    // on a child. ani is set before the step, because the runner's start runs in that step and
    // already plays "Run".
    game::targetplayer& runner() {
        GameObject& o = make("animal");
        o.addComponent<NavMeshAgent>();
        auto& anim = make("figure", &o).addComponent<Animation>();
        // The clips hold the same pose at 0 and 1 s, so nothing moves. Only their names, which the
        // tests ask for, and the playback speed matter.
        for (const char* clip : {"Idle", "Run"})
            anim.addClip(
                AnimationClip{clip, true, {{0, {}, {}, {1, 1, 1}}, {1, {}, {}, {1, 1, 1}}}});
        auto& t = o.addComponent<game::targetplayer>();
        t.ani = anim;
        step(1);
        return t;
    }
    // One frame per value, so the runner sees each speed of a list exactly once.
    void carAt(float speed) {
        physics_->speed = speed;
        step(1);
    }
    game::GameManager* gm_ = nullptr;
    CarPhysics* physics_ = nullptr;
};

// Each speed-up is latched and sets the speed outright instead of adding to it: straight to 80
// gives the same 22.5 as 30 and then 80. The limits themselves, 25, 60 and 75, trigger nothing. In
// {80, 40, 100} the 80 gives 22.5, the 40 then sets 15, and the 100 changes nothing because its
// step is already used.
TEST_F(ChaseTest, TheRunnerSpeedsUpOnceAtEachStepInTheOrderTheCarGetsThere) {
    struct Case {
        const char* name;
        std::vector<float> carSpeeds;
        float agentSpeed, runPlayback;
    } cases[] = {
        {"standing", {0}, 7.5f, 1},
        {"at 30, and staying there", {30, 30, 40, 59}, 15, 1.25f},
        {"exactly 25", {25}, 7.5f, 1},
        {"exactly 60", {60}, 7.5f, 1},
        {"exactly 75", {75}, 7.5f, 1},
        {"through 30 to 80", {30, 80}, 22.5f, 1.4f},
        {"straight to 80", {80}, 22.5f, 1.4f},
        {"80, then back to 40", {80, 40}, 15, 1.25f},  // the first step comes second
        {"80, 40, then 100 again", {80, 40, 100}, 15, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one car and runner() already runs a frame. A speed left from the last
        // case, such as 80, would use up a step of the new runner before its own list begins.
        physics_->speed = 0;
        game::targetplayer& t = runner();
        EXPECT_TRUE(t.ani->isPlaying("Run"));
        for (float v : c.carSpeeds) carAt(v);
        EXPECT_FLOAT_EQ(t.agent->speed, c.agentSpeed);
        EXPECT_FLOAT_EQ(t.ani->speed, c.runPlayback);
        // The agent is sent to the car's own position, whichever speed step is in force.
        EXPECT_NEAR(distance(t.agent->destination, gm_->vehicleObj->transform().position()), 0,
                    0.01f);
        // The old runner goes before the next case makes its own, so each case has a single
        // runner.
        destroy(t.gameObject());
        step(1);
    }
}

// The car reaches 30 first, so the runner is already sped up when the mission ends. The restart
// must then undo both the stop and the speed-up.
TEST_F(ChaseTest, TheRunnerStopsWhenTheMissionIsOverAndARestartRunsItAgain) {
    game::targetplayer& t = runner();
    carAt(30);
    gm_->win = true;
    step(1);
    EXPECT_TRUE(t.ani->isPlaying("Idle"));
    EXPECT_EQ(t.agent->speed, 0);
    carAt(80);  // no speed-up brings it back
    EXPECT_EQ(t.agent->speed, 0);
    gm_->win = false;
    // The car still does 80 here. start() is called directly and no frame follows, so the checks
    // below see the starting values before an update could speed the runner up again.
    t.start();  // the mission controller's restart
    EXPECT_TRUE(t.ani->isPlaying("Run"));
    EXPECT_FLOAT_EQ(t.agent->speed, 7.5f);
    EXPECT_FALSE(t.spcheck);
    EXPECT_FALSE(t.spcheck1);
}

// Adds an opponent to the chase scene. car_ is null until enemy() runs, and it must not be used
// after Dead(), which takes the ArcadeCar component off the object.
class EnemyTest : public ChaseTest {
protected:
    // The driver is switched off so that it gives the car no input. Splash and fire start inactive
    // and are assigned before the first step, so a test that finds one active knows the behaviour
    // switched it on.
    game::enemyhealth& enemy() {
        ArcadeCar& car =
            arcadeCar({.name = "enemy", .tag = "Enemy", .driver = true}, {0, 0.1f, -40});
        car.gameObject().addComponent<ArcadeCarAI>().setEnabled(false);
        auto& e = car.gameObject().addComponent<game::enemyhealth>();
        e.watersplash = make("splash", &car.gameObject());
        e.fireparticles = make("fire", &car.gameObject());
        e.watersplash->setActive(false);
        e.fireparticles->setActive(false);
        step(1);
        car.setEnabled(false);  // the test sets its speed
        car_ = &car;
        return e;
    }
    // The volume lies far from both cars, so physics brings about no contact. The tests pass it to
    // the trigger handlers by hand.
    Collider& volume(const char* tag) {
        BoxCollider& v = box(tag, {300, 0, 300}, {5, 5, 5}, true);
        v.gameObject().setTag(tag);
        return v;
    }
    ArcadeCar* car_ = nullptr;
};

// The limit is strict: 5 in water gives no splash, 6 does. The cases share one enemy and their
// order counts: the dry volume must switch off the splash the case before it left on, and the last
// case leaves it on for the check after the loop.
TEST_F(EnemyTest, SplashesOnlyInWaterAboveFive) {
    game::enemyhealth& e = enemy();
    Collider& water = volume("water");
    Collider& dry = volume("Untagged");
    struct Case {
        float speed;
        Collider* in;
        bool splash;
    } cases[] = {{5, &water, false}, {6, &water, true}, {6, &dry, false}, {20, &water, true}};
    for (const Case& c : cases) {
        car_->speed = c.speed;
        e.onTriggerStay(*c.in);
        EXPECT_EQ(e.watersplash->activeSelf(), c.splash) << c.speed;
    }
    gm_->gameover = true;  // once the mission is over the splash stays as it was
    // While the mission runs, this same volume switches the splash off, as the third case shows.
    e.onTriggerStay(dry);
    EXPECT_TRUE(e.watersplash->activeSelf());
}

TEST_F(EnemyTest, AWreckBurnsStopsAndIsRemovedTenSecondsLaterWithoutWinning) {
    game::enemyhealth& e = enemy();
    // The Ref turns false once the object is destroyed, so it can be tested after the removal,
    // when e no longer refers to a living component.
    Ref<GameObject> car = e.gameObject();
    e.Dead();
    EXPECT_TRUE(e.die);
    EXPECT_TRUE(e.fireparticles->activeSelf());
    EXPECT_TRUE(car->getComponent<Rigidbody>()->isKinematic);
    step(1);
    EXPECT_FALSE(car->getComponent<BoxCollider>());
    EXPECT_FALSE(car->getComponent<ArcadeCar>());
    EXPECT_FALSE(car->getComponent<ArcadeCarAI>());
    // The two waits bracket the removal: the wreck is still there after about 9.8 s and gone by
    // about 10.2 s.
    step(static_cast<int>(9.8f / kFrame));
    EXPECT_TRUE(car);
    step(static_cast<int>(0.4f / kFrame));
    EXPECT_FALSE(car);
    EXPECT_FALSE(gm_->win);
}

// The handlers are called directly with no frame between, so each result comes from the handler
// itself.
TEST_F(ChaseTest, AWheeledCarSpinsItsWheelsInWaterAndSetsThemStraightAfter) {
    GameObject& car = make("chaseCar");
    auto& c = car.addComponent<game::chaseenemy>();
    c.watersplash = make("splash", &car);
    c.watersplash->setActive(false);
    for (int i = 0; i < 4; ++i) {
        GameObject& w = make("wheel" + std::to_string(i), &car);
        w.addComponent<Animator>().setEnabled(false);
        // Tilted and turned away from both expected poses, so the reset on leaving the water
        // shows.
        w.transform().setLocalEulerAngles({30, 40, 0});
        c.carwheels.push_back(w);
    }
    // The car is given no reference to this object; the test only gives it this name.
    GameObject& marks = make("SkidmarksManager(Clone)");
    auto& trail = marks.addComponent<MeshRenderer>();
    BoxCollider& water = box("water", {300, 0, 300}, {5, 5, 5}, true);
    water.gameObject().setTag("water");
    c.onTriggerStay(water);
    EXPECT_TRUE(c.watersplash->activeSelf());
    EXPECT_FALSE(trail.enabled());
    for (auto& w : c.carwheels) EXPECT_TRUE(w->getComponent<Animator>()->enabled());
    c.onTriggerExit(water);
    EXPECT_FALSE(c.watersplash->activeSelf());
    EXPECT_TRUE(trail.enabled());
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(c.carwheels[i]->getComponent<Animator>()->enabled());
        Vec3 e = c.carwheels[i]->transform().localEulerAngles();
        EXPECT_NEAR(e.x, 0, 0.01f);
        // Wheels 0 and 2 end at 180 degrees, 1 and 3 at 0. The difference is taken as an angle so
        // that 360 counts as 0 and -180 as 180.
        EXPECT_NEAR(Mathf::deltaAngle(e.y, i % 2 == 0 ? 180.0f : 0.0f), 0, 0.01f) << i;
    }
}

}  // namespace
}  // namespace nw::test
