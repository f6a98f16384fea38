// The car model on a driven car: the brake lights come on while it brakes and the
// reversing lights while it backs up (in the dark the tail lamps glow throughout and the
// headlights and a brake glow light the road), and the tyres smoke only while they slide.
#include <gtest/gtest.h>

#include "carphysics/CarFixture.h"
#include "platform/packages/CarModel.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace nw::test {
namespace {

class CarLook : public CarTest {
protected:
    static int smoke(CarPhysics& car) {
        int n = 0;
        for (ParticleSystem* p : car.getComponentsInChildren<ParticleSystem>())
            if (p->gameObject().name() == "tyreSmoke") n += p->particleCount();
        return n;
    }
};

TEST_F(CarLook, TheRearLampsShowBrakingAndReversing) {
    CarPhysics& car = scene();
    steps(50);  // settle on the ground
    CarLamps* lamps = car.getComponentInChildren<CarLamps>();
    ASSERT_NE(lamps, nullptr);
    const Color dark = lamps->tail->color();
    drive(car, 1, 0, 0, 2);
    EXPECT_FALSE(lamps->state.brake);
    EXPECT_FALSE(lamps->tail->unlit);
    drive(car, 0, 0, 1, 0.3f);
    EXPECT_TRUE(lamps->state.brake);
    EXPECT_TRUE(lamps->tail->unlit);  // glowing, whatever the light
    EXPECT_GT(lamps->tail->color().r, dark.r);
    EXPECT_FALSE(lamps->reverse->unlit);
    drive(car, 0, 0, 1, 4);  // stopped, then backing up on the same pedal
    EXPECT_LT(car.speed, -1);
    EXPECT_TRUE(lamps->reverse->unlit);
    EXPECT_FALSE(lamps->state.brake);
    drive(car, 0, 0, 0, 3);
    EXPECT_FALSE(lamps->reverse->unlit);
}

TEST_F(CarLook, InTheDarkTheTailLampsGlowAndTheLampsLightTheRoad) {
    CarPhysics& car =
        scene({}, [](Scene& s) { s.create("night").addComponent<RenderSettings>().dark = true; });
    steps(50);
    CarLamps* lamps = car.getComponentInChildren<CarLamps>();
    ASSERT_NE(lamps, nullptr);
    ASSERT_TRUE(lamps->brakeGlow);
    int beams = 0;
    for (Light* l : car.getComponentsInChildren<Light>())
        if (l->type == LightType::Spot) {
            ++beams;
            EXPECT_TRUE(l->onlyInTheDark);
            EXPECT_GT(dot(l->transform().forward(), car.transform().forward()), 0.9f);
        }
    EXPECT_EQ(beams, 2);
    drive(car, 1, 0, 0, 1);
    EXPECT_TRUE(lamps->tail->unlit);  // glowing off the brake too
    const Color off = lamps->tail->color();
    EXPECT_FALSE(lamps->brakeGlow->enabled());
    drive(car, 0, 0, 1, 0.3f);
    EXPECT_TRUE(lamps->tail->unlit);
    EXPECT_GT(lamps->tail->color().r, off.r);
    EXPECT_TRUE(lamps->brakeGlow->enabled());
    drive(car, 1, 0, 0, 1);
    EXPECT_EQ(lamps->tail->color().r, off.r);
    EXPECT_FALSE(lamps->brakeGlow->enabled());
}

TEST_F(CarLook, TyresSmokeWhileTheySlideAndNotWhileTheyGrip) {
    CarPhysics& car = scene();
    steps(50);
    drive(car, 0.6f, 0, 0, 3);  // a straight run grips
    EXPECT_EQ(smoke(car), 0);
    int most = 0;
    car.handbrakeInput = 1;  // a handbrake turn at speed slides the rear
    drive(car, 0.3f, 1, 0, 1.5f, [&] { most = std::max(most, smoke(car)); });
    EXPECT_GT(most, 5);
}

TEST(SmokeRate, NoneWhileGrippingRisingWithTheSlideToItsCap) {
    EXPECT_EQ(smokeRate(0.2f, 0.3f, 40), 0);
    EXPECT_EQ(smokeRate(-0.4f, 0, 40), 0);
    float some = smokeRate(0.8f, 0, 40), more = smokeRate(0, -1.2f, 40);
    EXPECT_GT(some, 0);
    EXPECT_GT(more, some);  // forward slip (wheelspin, locked wheels) counts as much
    EXPECT_EQ(smokeRate(5, 0, 40), 40);
    EXPECT_EQ(smokeRate(std::nanf(""), 0, 40), 0);
}

}  // namespace
}  // namespace nw::test
