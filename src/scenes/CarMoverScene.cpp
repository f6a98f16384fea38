// A test scene for the keyboard car mover: a parked car without vehicle physics on the
// plain stage, watched by a camera riding behind it; W, S, A and D move it.
#include <string>

#include "game/vehicle/CarMovement.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/ScreenLoader.h"
#include "scenes/BehaviourCatalog.h"
#include "scenes/DataFiles.h"
#include "scenes/DrivingStage.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

// Sets up the stage, then a car whose motion comes from a mover component rather than from a rigid
// body or wheel colliders, and finally the screen. The mover is given the transforms of the body
// and the four wheels, which are separate children of the car, so it can pose each of them apart
// from the car itself. The camera is also a child of the car and follows it without any script.
void buildCarMover(nw::Scene& s) {
    props::Kit kit;
    buildDrivingStage(s, kit, 4);

    nw::GameObject& car = s.create("parkedCar");
    car.transform().setPosition({0, 0, 0});
    auto& mover = car.addComponent<game::CarMovement>();
    mover.Speed = 25;
    mover.AccelarationThrust = 0.4f;
    mover.SteerLimitRight = 15;
    mover.SteerLimitLeft = 15;
    nw::GameObject& body = s.create("Body", &car);
    auto paint = kit.paint("parkedCarPaint", {0.9f, 0.45f, 0.1f, 1});
    auto glass = kit.paint("parkedCarGlass", {0.2f, 0.25f, 0.3f, 1});
    auto tyre = kit.paint("parkedCarTyre", {0.08f, 0.08f, 0.08f, 1});
    auto shape = [&](nw::GameObject& parent, const char* name, nw::MeshPtr m,
                     const nw::MaterialPtr& mat, nw::Vec3 at, nw::Vec3 size,
                     nw::Vec3 euler = {}) -> nw::GameObject& {
        nw::GameObject& o = s.create(name, &parent);
        o.transform().setLocalPosition(at);
        o.transform().setLocalEulerAngles(euler);
        nw::GameObject& look = s.create(std::string(name) + "Mesh", &o);
        look.transform().setLocalScale(size);
        look.addComponent<nw::MeshRenderer>(std::move(m), mat);
        return o;
    };
    // The shell spans heights 0.35 to 0.95 m and the cabin starts at 0.925 m, so they overlap
    // slightly and show no gap.
    shape(body, "shell", nw::primitives::box(), paint, {0, 0.65f, 0}, {1.8f, 0.6f, 4.1f});
    shape(body, "cabin", nw::primitives::box(), glass, {0, 1.2f, -0.2f}, {1.6f, 0.55f, 2.0f});
    mover.Body = body.transform();
    // Front left, front right, rear left, rear right: this becomes the order of the mover's Wheels
    // list.
    const nw::Vec3 wheelSpots[] = {
        {-0.85f, 0.35f, 1.3f}, {0.85f, 0.35f, 1.3f}, {-0.85f, 0.35f, -1.3f}, {0.85f, 0.35f, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        std::string name = "Wheels[" + std::to_string(i) + "]";
        nw::GameObject& w = s.create(name, &car);
        w.transform().setLocalPosition(wheelSpots[i]);
        nw::GameObject& look = s.create(name + "Mesh", &w);
        look.transform().setLocalEulerAngles({0, 0, 90});
        // A 0.7 m wheel centred 0.35 m up just touches the ground at the car's origin.
        look.transform().setLocalScale({0.7f, 0.12f, 0.7f});
        look.addComponent<nw::MeshRenderer>(nw::primitives::cylinder(16), tyre);
        mover.Wheels.push_back(w.transform());
    }
    nw::GameObject& cam = s.create("moverCam", &car);
    cam.transform().setLocalPosition({0, 3.2f, -9});
    // Pitched 12 degrees down from 3.2 m up and 9 m back, the view passes about 1.3 m above the
    // car's origin.
    cam.transform().setLocalEulerAngles({12, 0, 0});
    cam.addComponent<nw::Camera>().farClipPlane = 500;
    cam.setTag("MainCamera");

    nw::loadScreen(s, contentFile("screens/carmover.json"), behaviourCatalog());
}

}  // namespace scenes
