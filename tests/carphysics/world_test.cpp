// The car in a world: through a checkpoint volume, the same run twice, the chase camera
// behind it and the on-screen pedals that drive it on phones.
#include "CarFixture.h"

#include "platform/core/Time.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/packages/PedalButton.h"
#include "platform/packages/PhysicsSettings.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

namespace nw::test {
namespace {

class CheckpointProbe : public Behaviour {
public:
    int enters = 0, stays = 0, exits = 0;
    std::vector<std::string> who;
    void onTriggerEnter(Collider& c) override {
        ++enters;
        who.push_back(c.attachedRigidbody() ? c.attachedRigidbody()->gameObject().name()
                                            : c.name());
    }
    void onTriggerStay(Collider&) override { ++stays; }
    void onTriggerExit(Collider&) override { ++exits; }
};

TEST_F(CarTest, CarDrivenThroughACheckpointEntersStaysAndLeavesOnce) {
    CheckpointProbe* probe = nullptr;
    CarPhysics& car = scene({0, 0, 0}, [&](Scene& s) {
        GameObject& gate = s.create("checkpoint");
        gate.transform().setPosition({0, 2, 40});
        auto& box = gate.addComponent<BoxCollider>();
        box.size = {10, 4, 2};
        box.isTrigger = true;
        probe = &gate.addComponent<CheckpointProbe>();
    });
    drive(car, 1, 0, 0, 8);
    ASSERT_GT(car.transform().position().z, 60);
    // The body and the cabin are two colliders of one car: each is an overlap of its own.
    EXPECT_EQ(probe->enters, 2);
    EXPECT_EQ(probe->exits, 2);
    for (const std::string& w : probe->who) EXPECT_EQ(w, "car");
    // 2 m of gate plus about 4 m of car at 15 to 25 m/s: a dozen steps or so each.
    EXPECT_GE(probe->stays, 10);
    EXPECT_LE(probe->stays, 50);
}

std::vector<Vec3> slalomRun() {
    Log::setEcho(false);
    Engine engine;
    ensurePhysics(engine);
    CarPhysics* car = nullptr;
    engine.buildScene("run", [&](Scene& s) {
        GameObject& g = s.create("ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<BoxCollider>().size = {1000, 1, 1000};
        for (int i = 0; i < 6; ++i) {
            GameObject& cone = s.create("cone");
            cone.transform().setPosition({2.5f * (i % 2 ? 1.0f : -1.0f), 0.5f, 20.0f + 15.0f * i});
            cone.addComponent<BoxCollider>();
            cone.addComponent<Rigidbody>().mass = 5;
        }
        car = buildCar(s, CarSpec{}).getComponent<CarPhysics>();
        car->externalInput = true;
    });
    std::vector<Vec3> poses;
    for (int i = 0; i < 400; ++i) {
        car->throttleInput = 0.8f;
        car->steerInput = std::sin(static_cast<float>(i) * 0.05f);
        engine.frame(1.0f / 60);
        if (i % 50 == 49) {
            poses.push_back(car->transform().position());
            poses.push_back(car->transform().eulerAngles());
        }
    }
    for (Rigidbody* rb : engine.findObjectsOfType<Rigidbody>())
        poses.push_back(rb->transform().position());
    return poses;
}

TEST(CarDeterminism, SameDriveTwiceGivesTheSamePoses) {
    auto first = slalomRun();
    auto second = slalomRun();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
    EXPECT_GT(first[14].z, 50);  // it went somewhere
}

TEST_F(CarTest, ChaseCameraFollowsSmoothlyBehindAndWidensWithSpeed) {
    ChaseCamera* chase = nullptr;
    Camera* cam = nullptr;
    CarPhysics& car = scene({0, 0, 0}, [&](Scene& s) {
        GameObject& c = s.create("maincam");
        c.transform().setPosition({50, 30, 50});  // anywhere: it starts behind the car
        cam = &c.addComponent<Camera>();
        chase = &c.addComponent<ChaseCamera>();
    });
    chase->playerCar = &car.transform();
    steps(2);
    Vec3 behind = car.transform().position() - car.transform().forward() * chase->distance;
    EXPECT_NEAR(chase->transform().position().x, behind.x, 0.05f);
    EXPECT_NEAR(chase->transform().position().z, behind.z, 0.05f);
    EXPECT_NEAR(cam->fieldOfView, chase->minimumFOV, 0.5f);

    drive(car, 1, 0, 0, 5);
    float fast = cam->fieldOfView;
    EXPECT_GT(fast, chase->minimumFOV + 5);
    EXPECT_LE(fast, chase->maximumFOV);
    Vec3 last = chase->transform().position();
    float worstJump = 0, farthest = 0, nearest = 1e9f;
    drive(car, 1, 0.6f, 0, 4, [&] {
        Vec3 p = chase->transform().position();
        Vec3 c = car.transform().position();
        // The car covers up to about 0.5 m a step; the camera, swinging wide, not much more.
        worstJump = std::max(worstJump, distance(p, last));
        last = p;
        float flat = distance(Vec3{p.x, 0, p.z}, Vec3{c.x, 0, c.z});
        farthest = std::max(farthest, flat);
        nearest = std::min(nearest, flat);
        EXPECT_GT(p.y, c.y + 0.5f);
        // Looking at the car.
        EXPECT_GT(dot(chase->transform().forward(), (c - p).normalized()), 0.99f);
    });
    EXPECT_NEAR(farthest, chase->distance, 0.05f);
    EXPECT_NEAR(nearest, chase->distance, 0.05f);
    EXPECT_LT(worstJump, 1.2f);
    // It lags in the turn: the car's heading has gone past the camera's view of it.
    Vec3 toCar = car.transform().position() - chase->transform().position();
    EXPECT_LT(dot(Vec3{toCar.x, 0, toCar.z}.normalized(), car.transform().forward()), 0.995f);

    // Let go of the car: the camera stays where it was.
    chase->playerCar = nullptr;
    Vec3 held = chase->transform().position();
    steps(10);
    EXPECT_EQ(chase->transform().position(), held);
}

TEST_F(CarTest, PedalsFollowTheirButtonsAndDriveTheCarOnPhones) {
    PedalButton* gas = nullptr;
    Button* button = nullptr;
    CarPhysics& car = scene({0, 0, 0}, [&](Scene& s) {
        GameObject& g = s.create("gas");
        button = &g.addComponent<Button>();
        gas = &g.addComponent<PedalButton>();
    });
    car.externalInput = false;
    car.gasPedal = gas;
    engine.platform = "android";
    button->pressed = true;  // a finger goes down on it
    step(6);
    EXPECT_TRUE(gas->pressing);
    EXPECT_NEAR(gas->input, 0.5f, 0.02f);  // 5 per second for 0.1 s
    step(30);
    EXPECT_FLOAT_EQ(gas->input, 1);
    EXPECT_GT(car.speed, 5);
    // Code may hold it while the finger is up, until the finger's next press and release.
    button->pressed = false;
    step(1);
    EXPECT_FALSE(gas->pressing);
    gas->pressing = true;
    step(5);
    EXPECT_TRUE(gas->pressing);
    EXPECT_FLOAT_EQ(gas->input, 1);
    gas->pressing = false;
    step(20);
    EXPECT_NEAR(gas->input, 0, 1e-5f);
    EXPECT_NEAR(car.throttleInput, 0, 1e-5f);
    engine.platform = "desktop";
}

}  // namespace
}  // namespace nw::test
