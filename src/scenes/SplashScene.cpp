// Scene 0, the splash, which moves on to the main menu: a car at full throttle on an
// endless road behind the title, which comes from a screen file.
#include "game/vehicle/M_VehicleControllerSplash.h"
#include "platform/packages/ArcadeCarTemplate.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/ScreenLoader.h"
#include "scenes/BehaviourCatalog.h"
#include "scenes/DataFiles.h"
#include "scenes/DrivingStage.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

namespace {

// Each piece is half the leapfrog step long, so two pieces always cover the road ahead.
constexpr float kPiece = game::M_VehicleControllerSplash::kStep / 2;

// A road piece facing back down the road (the leapfrog moves pieces against their forward
// axis), with the object named "trigger" across its middle.
nw::Transform& roadPiece(nw::Scene& s, props::Kit& kit, const char* name, float fromZ) {
    nw::GameObject& piece = s.create(name);
    piece.transform().setPosition({0, 0, fromZ + kPiece / 2});
    piece.transform().setRotation(nw::Quat::euler(0, 180, 0));
    auto& deck = piece.addComponent<nw::BoxCollider>();
    deck.size = {14, 1, kPiece};
    deck.center = {0, -0.5f, 0};
    auto look = [&](const char* part, nw::Vec3 at, nw::Vec3 size, nw::Color c) {
        nw::GameObject& o = s.create(part, &piece);
        o.transform().setLocalPosition(at);
        o.transform().setLocalScale(size);
        o.addComponent<nw::MeshRenderer>(nw::primitives::box(), kit.paint(part, c));
    };
    look("splashAsphalt", {0, -0.5f, 0}, {14, 1, kPiece}, {0.2f, 0.2f, 0.22f, 1});
    look("splashGrass", {0, -0.55f, 0}, {160, 1, kPiece}, {0.32f, 0.55f, 0.25f, 1});
    for (int i = 0; i < 14; ++i)
        look("splashLine", {0, 0.01f, -kPiece / 2 + 5 + 10 * static_cast<float>(i)},
             {0.3f, 0.02f, 4}, {0.95f, 0.95f, 0.9f, 1});
    nw::GameObject& trigger = s.create("trigger", &piece);
    auto& t = trigger.addComponent<nw::BoxCollider>();
    t.size = {14, 6, 2};
    t.center = {0, 3, 0};
    t.isTrigger = true;
    return piece.transform();
}

}  // namespace

void buildSplash(nw::Scene& scene) {
    props::Kit kit;
    buildDrivingStage(scene, kit, 0);
    // The car starts on path1; path2 waits far behind for the first two triggers (a
    // starting line and path1's own) to bring it to the front.
    nw::Transform& path1 = roadPiece(scene, kit, "path1", 0);
    nw::Transform& path2 = roadPiece(scene, kit, "path2", -3 * kPiece);
    nw::GameObject& start = scene.create("trigger");
    start.transform().setPosition({0, 0, 8});
    auto& line = start.addComponent<nw::BoxCollider>();
    line.size = {14, 6, 2};
    line.center = {0, 3, 0};
    line.isTrigger = true;

    nw::ArcadeCarSpec design;
    design.name = "splashCar";
    design.driver = true;
    design.LimitForwardSpeed = 150;
    design.colour = {0.85f, 0.1f, 0.1f, 1};
    design.look = nw::carLookFor(nw::CarStyle::Sports);
    nw::GameObject& car = nw::buildArcadeCar(scene, design);
    car.transform().setPosition({0, 0.1f, 3});
    auto& splash = car.addComponent<game::M_VehicleControllerSplash>();
    splash.path1 = path1;
    splash.path2 = path2;
    nw::GameObject& cam = scene.create("splashCam", &car);
    cam.transform().setLocalPosition({-3.5f, 2.2f, -7.5f});
    cam.transform().setLocalEulerAngles({10, 22, 0});
    cam.addComponent<nw::Camera>().farClipPlane = 400;
    cam.setTag("MainCamera");

    nw::loadScreen(scene, contentFile("screens/splash.json"), behaviourCatalog());
}

}  // namespace scenes
