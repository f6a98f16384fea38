// The wheel rig both car packages share: the springs hold the car at its sag, the wheels
// are told apart by their place, and the anti-roll bars hold the body flatter in a turn.
#include "CarFixture.h"

#include "platform/packages/WheelRig.h"

namespace nw::test {
namespace {

TEST_F(CarTest, AtRestTheSpringsSagByWhatTheyWereTunedFor) {
    CarPhysics& car = scene();
    steps(150);
    float compression = 0, load = 0;
    for (const CarWheel& w : car.wheels) {
        WheelHit hit;
        ASSERT_TRUE(w.collider->getGroundHit(hit));
        const Transform& t = w.collider->transform();
        float travel = dot(t.position() - hit.point, t.up()) - w.collider->radius;
        compression += (w.collider->suspensionDistance - travel) / 4;
        load += hit.force;
    }
    EXPECT_NEAR(compression, 0.08f, 0.01f);  // the template's 8 cm
    EXPECT_NEAR(load, car.rigidbody()->mass * 9.81f, car.rigidbody()->mass * 0.2f);
    Suspension s = suspensionFor(1200, 0.08f, 0.4f);
    EXPECT_NEAR(s.spring * 0.08f * 4, 1200 * 9.81f, 1.0f);
    EXPECT_NEAR(s.damper, 0.4f * 2 * std::sqrt(s.spring * 300), 1.0f);
}

TEST_F(CarTest, WheelsFoundUnderACarAreToldApartByTheirPlace) {
    CarPhysics& car = scene();
    std::vector<CarWheel> found = findWheels(car.transform());
    ASSERT_EQ(found.size(), car.wheels.size());
    for (size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i].collider.get(), car.wheels[i].collider.get());
        EXPECT_EQ(found[i].front, car.wheels[i].front);
        EXPECT_EQ(found[i].left, car.wheels[i].left);
    }
}

class WheelRigTest : public CarTest {
protected:
    // The body's largest roll in a steady right-hand circle, with the bars at this stiffness.
    float rollInACircle(float antiRoll) {
        CarPhysics& car = scene();
        car.antiRoll = antiRoll;
        float roll = 0;
        drive(car, 1, 0, 0, 4);
        drive(car, 0.6f, 1, 0, 4,
              [&] { roll = std::max(roll, std::fabs(car.transform().right().y)); });
        return roll;
    }
};

TEST_F(WheelRigTest, AntiRollBarsHoldTheBodyFlatterInATurn) {
    float without = rollInACircle(0);
    float with = rollInACircle(1200 * 7);  // the template's bars on its 1200 kg car
    EXPECT_GT(without, 0.003f);            // the turn really leans the body (about 0.4 degrees)
    EXPECT_LT(with, without * 0.6f);
}

}  // namespace
}  // namespace nw::test
