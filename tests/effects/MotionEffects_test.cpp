// The animation curve's evaluation, and the small motion behaviours: curve rotator,
// rotation controller, particle rotator, coin spinner, scrolling water, constant
// highlight and the screenshot key.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/camera/CoinsRotator.h"
#include "game/camera/ConstantHighlighting.h"
#include "game/camera/ParticleRotator.h"
#include "game/camera/RotationController.h"
#include "game/camera/Rotator.h"
#include "game/camera/WaterMove.h"
#include "game/camera/screenshot.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/AnimationCurve.h"
#include "platform/packages/Highlighter.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

TEST(AnimationCurveTest, EvaluatesBetweenAndOutsideItsKeys) {
    // Slope 2 throughout, so t = 1 gives 2 and t = 0.5 gives 1. Outside its keys the curve holds
    // the end values: 0 at t = -3 and 4 at t = 9.
    const AnimationCurve line = AnimationCurve::linear(0, 0, 2, 4);
    const AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 1, 1);
    // Hermite with slope 1 leaving 0 and slope -2 arriving at 1: 0.5 gives 0.375.
    const AnimationCurve bent({{0, 0, 0, 1}, {1, 0, -2, 0}});
    // Flat tangents at each key make every span symmetric: t = 2 lies halfway from the key at 1 to
    // the key at 3, so 10 and -10 average to 0.
    const AnimationCurve three({{0, 0, 0, 0}, {1, 10, 0, 0}, {3, -10, 0, 0}});
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent on both sides of a span turns it into a step: the value stays 1 up to t
    // = 1 and is 5 from there on.
    const AnimationCurve stepped({{0, 1, 0, inf}, {1, 5, inf, 0}});
    AnimationCurve looped = AnimationCurve::linear(0, 0, 1, 1);
    looped.postWrapMode = WrapMode::Loop;
    // A copy, so the change of wrap mode below leaves the looping curve as it is. Past the end,
    // Loop takes 2.25 back to 0.25, while PingPong runs backwards on the second pass and reads
    // 1.25 as 0.75.
    AnimationCurve bouncing = looped;
    bouncing.postWrapMode = WrapMode::PingPong;
    const struct {
        const char* name;
        const AnimationCurve& curve;
        float t, want;
    } cases[] = {
        {"line, middle", line, 1, 2},
        {"line, quarter", line, 0.5f, 1},
        {"line, before the first key", line, -3, 0},
        {"line, after the last key", line, 9, 4},
        {"ease, middle", ease, 0.5f, 0.5f},
        {"ease, quarter", ease, 0.25f, 0.15625f},  // 3t^2 - 2t^3
        {"tangents", bent, 0.5f, 0.375f},
        {"three keys, on the middle one", three, 1, 10},
        {"three keys, second span", three, 2, 0},
        {"stepped holds the earlier value", stepped, 0.99f, 1},
        {"stepped at its end", stepped, 1, 5},
        {"loop", looped, 2.25f, 0.25f},
        {"ping-pong", bouncing, 1.25f, 0.75f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.evaluate(c.t), c.want, 1e-5f) << c.name;
    // Edge cases: a curve without keys evaluates to 0, and a single key gives its value at any
    // time, even before the key.
    EXPECT_EQ(AnimationCurve{}.evaluate(3), 0);
    EXPECT_EQ(AnimationCurve({{2, 7, 0, 0}}).evaluate(-1), 7);
}

class MotionTest : public EngineTest {
protected:
    GameObject* object = nullptr;
    // Builds a scene with one object carrying a T and leaves that object in the fixture for the
    // test to read. The rotation is set before the component is added, so the component never sees
    // the object unrotated.
    template <class T>
    T& place(Vec3 euler = {}) {
        T* made = nullptr;
        build([&](Scene& s) {
            object = &s.create("thing");
            object->transform().setEulerAngles(euler);
            made = &object->addComponent<T>();
        });
        return *made;
    }
};

TEST_F(MotionTest, RotatorLevelsATiltedObjectAndTurnsItByTheCurveEachFrame) {
    auto& r = place<game::Rotator>({30, 50, -20});
    r.curve = AnimationCurve::linear(0, 0, 1, 60);  // 60 degrees per frame at t = 1
    r.speed = 0.5f;
    // The starting yaw is read back from the transform, because levelling must remove the tilt
    // about x and z but keep this angle.
    float yaw = object->transform().eulerAngles().y;
    step(1, 0.25f);
    Vec3 e = object->transform().eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    // The curve is at 15 when t = 0.25, and speed halves it to 7.5. The next frame reads 30 at t =
    // 0.5 and adds 15, for 22.5 in all. Neither turn is multiplied by the frame time.
    EXPECT_NEAR(e.y, yaw + 15 * 0.5f, 1e-2f);
    step(1, 0.25f);
    EXPECT_NEAR(object->transform().eulerAngles().y, yaw + 7.5f + 15, 1e-2f);
}

TEST_F(MotionTest, RotationControllerTurnsAtItsRatesPerSecond) {
    auto& rc = place<game::RotationController>();
    // With the other two rates at zero only the yaw changes: 40 degrees per second for 1.5 s makes
    // 60.
    rc.speedX = rc.speedZ = 0;
    rc.speedY = 40;
    step(30, 0.05f);  // 1.5 s
    EXPECT_NEAR(object->transform().eulerAngles().y, 60, 0.05f);
    rc.speedY = 0;
    rc.speedX = 20;
    step(10, 0.05f);  // about its own x axis, now yawed 60
    // Ten frames of 0.05 s at 20 per second make 10 degrees. The pitch is the right-hand factor,
    // so it acts in the object's own yawed frame; the reverse order would pitch about the world's
    // x axis.
    Quat want = Quat::euler(0, 60, 0) * Quat::euler(10, 0, 0);
    EXPECT_NEAR(angle(object->transform().rotation(), want), 0, 0.05f);
}

TEST_F(MotionTest, ParticleRotatorTurnsByAFixedAmountPerFrameWhateverTheFrameTime) {
    auto& pr = place<game::ParticleRotator>();
    // Ten frames follow, at differing frame times, and 3 degrees for each makes 30. A turn scaled
    // by frame time would miss that total.
    pr.rot = {0, 3, 0};
    step(1);  // its first frame already turns
    step(4, 0.1f);
    step(5, 0.01f);
    EXPECT_NEAR(object->transform().eulerAngles().y, 30, 1e-2f);
}

TEST_F(MotionTest, CoinsRotatorSpinsTheChildrenItFoundAtAHundredDegreesPerSecond) {
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    build([&](Scene& s) {
        GameObject& group = s.create("coins");
        group.addComponent<game::CoinsRotator>();
        a = &s.create("coin0", &group);
        b = &s.create("coin1", &group);
        b->transform().setLocalEulerAngles({90, 0, 0});  // the child's own vertical axis
        object = &group;
    });
    step(1, 0.1f);
    // Created after the first frame, when the rotator has already collected its children, so this
    // coin must stay still.
    GameObject& later = scene().create("coin2", object);
    // With the first frame this makes ten frames of 0.1 s, one second in all, hence 100 degrees.
    step(9, 0.1f);
    EXPECT_NEAR(a->transform().localEulerAngles().y, 100, 0.05f);
    Quat wantB = Quat::euler(90, 0, 0) * Quat::euler(0, 100, 0);
    EXPECT_NEAR(angle(b->transform().localRotation(), wantB), 0, 0.05f);
    EXPECT_EQ(later.transform().localEulerAngles(), Vec3::zero());
    // The spin belongs to the children: the group that carries the component keeps its own
    // rotation.
    EXPECT_EQ(object->transform().eulerAngles(), Vec3::zero());
}

TEST_F(MotionTest, WaterOffsetFollowsTheGameClock) {
    auto& w = place<game::WaterMove>();
    w.material = std::make_shared<Material>("water");
    step(500, 0.02f);  // 10 s of game time
    // The offsets below are worth checking only if the clock really stands at 10 s; 9 and -9 then
    // work out at 0.9 per second on each axis.
    ASSERT_NEAR(Time::time(), 10, 1e-3f);
    EXPECT_NEAR(w.material->textureOffset.x, 9, 1e-3f);
    EXPECT_NEAR(w.material->textureOffset.y, -9, 1e-3f);
    Time::setTimeScale(0);  // paused: the surface stands still
    step(20, 0.02f);
    EXPECT_NEAR(w.material->textureOffset.x, 9, 1e-3f);
    // The time scale is set through a static call and is not held by this fixture's object, so it
    // is put back. The check above is an EXPECT, which does not leave the test early.
    Time::setTimeScale(1);
}

TEST_F(MotionTest, ConstantHighlightingSwitchesACyanOutlineOnAtOnce) {
    place<game::ConstantHighlighting>();
    // The outline component is not there yet; the behaviour adds it itself in its first frame.
    EXPECT_EQ(object->getComponent<Highlighter>(), nullptr);
    step(1);
    auto* h = object->getComponent<Highlighter>();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->isOn());
    EXPECT_EQ(h->color(), (Color{0, 1, 1, 1}));
}

// F12, a key of its own: A steers left and must not write a picture on every turn.
TEST_F(MotionTest, F12AsksForADoubleSizeScreenshotNamedAfterStrAndTheSteeringKeysDoNot) {
    auto& shot = place<game::screenshot>();
    shot.str = "harbour";
    step(1);
    const std::pair<Key, int> cases[] = {{Key::F12, 1}, {Key::A, 0}, {Key::D, 0}, {Key::P, 0}};
    for (auto [key, expected] : cases) {
        SCOPED_TRACE(keyName(key));
        // Only lines logged from here on are counted, so requests from earlier keys do not leak
        // into this case.
        size_t before = Log::lines().size();
        engine.input().queueKey(key, true);
        step(3);  // held: one capture on the way down only
        // The release gets a frame of its own, so the next key starts with nothing held.
        engine.input().queueKey(key, false);
        step(1);
        int asked = 0;
        for (size_t i = before; i < Log::lines().size(); ++i)
            asked += Log::lines()[i].text.find("screenshots/harbour-") != std::string::npos;
        EXPECT_EQ(asked, expected);  // headless: the request is logged and skipped
    }
}

}  // namespace
}  // namespace nw::test
