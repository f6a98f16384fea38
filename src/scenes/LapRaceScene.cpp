// The lap-race driving scene: the player's arcade car (a police car, so the light bar
// has something to switch) on a plain stage with a rectangular loop of road, followed by
// the driving screen's camera; the screen file lays out and wires the display and buttons.
#include "game/vehicle/M_VehicleController.h"
#include "platform/core/Engine.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/ArcadeCarTemplate.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/ui/ScreenLoader.h"
#include "scenes/BehaviourCatalog.h"
#include "scenes/DataFiles.h"
#include "scenes/DrivingStage.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

namespace {

// Builds a small driving scene from code and one screen file. The stage and the flat loop of road
// come first, then the player's car with its nitro flame, then the screen file. The camera object
// and the touch pedals are looked up by name only after the screens are finished, and either is
// passed over if it is not found. The half sizes here measure to the middle of the road, and both
// the strips and the car's starting place are worked out from them.
constexpr float kLoopHalfX = 110, kLoopHalfZ = 70, kLoopWidth = 14;

void buildLoop(nw::Scene& s, props::Kit& kit) {
    nw::GameObject& loop = s.create("raceLoop");
    auto asphalt = kit.paint("raceAsphalt", {0.2f, 0.2f, 0.22f, 1});
    auto kerb = kit.paint("raceKerb", {0.9f, 0.9f, 0.9f, 1});
    // The size goes in as the scale of a box mesh, so one kind of mesh serves every strip.
    auto strip = [&](const char* name, nw::Vec3 at, nw::Vec3 size, const nw::MaterialPtr& m) {
        nw::GameObject& o = s.create(name, &loop);
        o.transform().setPosition(at);
        o.transform().setLocalScale(size);
        o.addComponent<nw::MeshRenderer>(nw::primitives::box(), m);
    };
    // One road width is added so that the strips overlap fully at the corners. Along X this gives
    // 2 * 110 + 14 = 234, reaching 117 each way, which is also the outer edge of the east strip at
    // 110 + 7.
    float lx = 2 * kLoopHalfX + kLoopWidth, lz = 2 * kLoopHalfZ + kLoopWidth;
    strip("north", {0, 0.01f, kLoopHalfZ}, {lx, 0.02f, kLoopWidth}, asphalt);
    strip("south", {0, 0.01f, -kLoopHalfZ}, {lx, 0.02f, kLoopWidth}, asphalt);
    strip("east", {kLoopHalfX, 0.01f, 0}, {kLoopWidth, 0.02f, lz}, asphalt);
    strip("west", {-kLoopHalfX, 0.01f, 0}, {kLoopWidth, 0.02f, lz}, asphalt);
    // Centred at 0.025 and 0.02 thick, the line's top lies at 0.035, above the asphalt's top at
    // 0.02, so the road does not cover it.
    strip("startLine", {-kLoopHalfX, 0.025f, 0}, {kLoopWidth, 0.02f, 1}, kerb);
}

}  // namespace

void buildLapRace(nw::Scene& s) {
    props::Kit kit;
    addSoundManager(s);
    buildDrivingStage(s, kit);
    buildLoop(s, kit);

    nw::ArcadeCarSpec design;
    design.name = "playerCar";
    design.tag = "Player";
    design.police = true;
    design.colour = {0.92f, 0.92f, 0.95f, 1};
    nw::GameObject& car = nw::buildArcadeCar(s, design);
    // In the middle of the west strip, 5 m short of the start line at z = 0, with the car's nose
    // toward +Z.
    car.transform().setPosition({-kLoopHalfX, 0.1f, -5});
    auto& controller = car.addComponent<game::M_VehicleController>();
    nw::GameObject& flame = s.create("psNitro", &car);
    // Just behind the tail, as the car's length runs along Z, and turned half round so the flame
    // points backward. Being a child of the car, it travels with it.
    flame.transform().setLocalPosition({0, 0.5f, -design.length / 2 - 0.2f});
    flame.transform().setLocalEulerAngles({0, 180, 0});
    auto& ps = flame.addComponent<nw::ParticleSystem>();
    // The flame must not burn from the moment the scene wakes; it waits to be played.
    ps.playOnAwake = false;
    ps.rateOverTime = 80;
    ps.startColor = {0.3f, 0.6f, 1, 1};
    ps.startLifetime = 0.3f;
    // The controller and the car's shift effects refer to this same particle system, so a change
    // made through one shows in the other.
    controller.psNitro = ps;
    if (auto* arcade = car.getComponent<nw::ArcadeCar>())
        arcade->carParticles.shiftParticles.push_back(ps);

    nw::ScreenLoad screens(s, behaviourCatalog());
    screens.add(contentFile("screens/laprace.json"));
    screens.finish();
    if (nw::GameObject* cam = s.findAny("driveCam")) {
        auto& c = cam->addComponent<nw::Camera>();
        c.farClipPlane = 600;
        cam->setTag("MainCamera");
    }
    // The pedals are only switched off on other platforms, not removed, so they can still be found
    // in the scene.
    if (nw::GameObject* pedals = s.findAny("touchPedals"))
        pedals->setActive(nw::Engine::current().platform == "android");
}

}  // namespace scenes
