// Vehicle hierarchies from the garage table: the package's car template, named and
// tagged as mission content expects. Its first child is the blast effect a crash shows.
#include "scenes/VehicleFactory.h"

#include "game/camera/SceneCameras.h"
#include "game/camera/WheelSkidmarks1.h"
#include "game/objects/camerhight.h"
#include "game/objects/disable.h"
#include "game/objects/ending.h"
#include "game/objects/moneyadd.h"
#include "game/objects/reset.h"
#include "game/objects/slowmotions.h"
#include "game/vehicle/NitroReserve.h"
#include "game/vehicle/Nos.h"
#include "game/vehicle/VehicleNitro1.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarSounds.h"
#include "platform/packages/CarTemplate.h"
#include "platform/packages/PedalButton.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/CarMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/MissionProps.h"

namespace scenes {

namespace {

// Checkpoints and spawn triggers look for "Player" on the collider's own object.
void tagColliders(nw::Transform& t) {
    if (t.gameObject().getComponent<nw::Collider>()) t.gameObject().setTag("Player");
    for (size_t i = 0; i < t.childCount(); ++i) tagColliders(t.child(i));
}

}  // namespace

nw::GameObject& buildVehicle(nw::Scene& s, const VehicleSpec& entry, int n) {
    nw::CarSpec shape;
    shape.name = "vehicles[" + std::to_string(n) + "]";
    shape.colour = entry.color;
    shape.length = entry.length;
    shape.width = entry.width;
    shape.height = entry.height;
    shape.mass = entry.mass;
    shape.engineTorque = entry.engineTorque;
    shape.maxspeed = entry.maxspeed;
    shape.look = entry.look;
    nw::GameObject& root = nw::buildCar(s, shape);
    root.setTag("Player");
    tagColliders(root.transform());
    if (auto* car = root.getComponent<nw::CarPhysics>()) car->maxEngineRPM = entry.maxEngineRPM;
    // Whichever car the garage picks marks the road, however late it is switched on.
    for (auto* wheel : root.getComponentsInChildren<nw::WheelCollider>(true))
        wheel->gameObject().addComponent<game::WheelSkidmarks1>();
    // The blast a crash or an attack switches on: a burst of fire and a plume of smoke
    // where the car was.
    if (nw::Transform* blast = root.transform().find("blastEffect")) {
        auto burst = [&](const char* name, nw::Color c, int count, float speed, float size) {
            nw::GameObject& o = s.create(name, &blast->gameObject());
            auto& ps = o.addComponent<nw::ParticleSystem>();
            ps.loop = false;
            ps.rateOverTime = 0;
            ps.bursts.push_back({0, count});
            ps.startColor = c;
            ps.startSpeed = speed;
            ps.startSize = size;
            ps.startLifetime = 1.6f;
            ps.endSizeFactor = 2.5f;
            ps.spreadAngle = 70;
            o.transform().setLocalEulerAngles({-90, 0, 0});  // up, out of the car's roof
        };
        burst("fireball", {1, 0.5f, 0.1f, 1}, 140, 8, 0.9f);
        burst("smoke", {0.15f, 0.14f, 0.13f, 0.9f}, 90, 3, 1.4f);
    }
    root.setActive(false);
    return root;
}

void addNitro(nw::Scene& s, nw::GameObject& vehicle, const VehicleSpec& entry,
              const VehicleWiring& w, props::Kit& kit) {
    auto& pads = vehicle.addComponent<game::Nos>();
    pads.nosbtn = w.nosbtn;
    pads.activmat = kit.paint("usedPad", {0.35f, 0.35f, 0.4f, 1});
    if (entry.nitroReserve) {
        vehicle.addComponent<game::NitroReserve>();
        return;
    }
    auto& nitro = vehicle.addComponent<game::VehicleNitro1>();
    nitro.nitrobar = w.nosbar;
    if (w.nosbtn) nitro.nitroButton = w.nosbtn->getComponent<nw::PedalButton>();
    // ChaseCamera widens 50 to 70 degrees with speed; the boost opens it further.
    nitro.startLook = 60;
    nitro.EndLook = 85;
    auto flame = kit.paint("afterburner", {1, 1, 1, 1});
    flame->unlit = true;
    flame->transparent = true;
    auto cone = nw::buildFlameMesh(0.11f, 0.9f);
    float back = -entry.length / 2 - 0.02f;
    for (int i = 0; i < 2; ++i) {
        float x = (i == 0 ? -1.0f : 1.0f) * entry.width * 0.25f;
        nw::GameObject& burner = s.create("Car1AfterBurner" + std::to_string(i + 1), &vehicle);
        burner.transform().setLocalPosition({x, entry.look.clearance + 0.12f, back});
        burner.addComponent<nw::MeshRenderer>(cone, flame).castShadows = false;
        // Short, hot sparks blown out behind the cone: a boost reads at a glance, not a fog.
        nw::GameObject& jet = s.create("flame", &burner);
        jet.transform().setLocalEulerAngles({0, 180, 0});
        auto& ps = jet.addComponent<nw::ParticleSystem>();
        // Dense enough to stay one streak at speed (particles stay where they were made).
        ps.rateOverTime = 180;
        ps.startColor = {1, 0.75f, 0.35f, 1};
        ps.additive = true;
        ps.startSize = 0.22f;
        ps.endSizeFactor = 0.3f;
        ps.startSpeed = 7;
        ps.startLifetime = 0.09f;
        ps.spreadAngle = 6;
        burner.setActive(false);
        (i == 0 ? nitro.Car1AfterBurner1 : nitro.Car1AfterBurner2) = burner;
    }
    nw::GameObject& pickup = props::effect(s, &vehicle, "nitroparticles", {0.2f, 0.7f, 1, 1});
    // The pickup's whoosh is heard from the car, which the camera rides with (no Doppler).
    nw::AudioSource& whoosh = nw::addPlacedSource(pickup, 8, 150);
    whoosh.clip = nw::synthClip("nitro");
    whoosh.dopplerLevel = 0;
    nitro.nitroparticles = pickup;
}

void addMissionBehaviours(nw::Scene& s, nw::GameObject& vehicle, const VehicleWiring& w,
                          props::Kit& kit) {
    auto& money = vehicle.addComponent<game::moneyadd>();
    money.chaseCamObject = w.maincam;
    money.coins = w.coinsText;
    money.sound = w.pickupSound;
    money.sound1 = w.crashSound;
    const nw::Color colours[] = {{1, 1, 1, 1},    {1, 0.8f, 0.1f, 1}, {0.2f, 0.8f, 1, 1},
                                 {1, 1, 0.6f, 1}, {1, 0.5f, 0.1f, 1}, {1, 0.3f, 0.8f, 1}};
    for (int i = 0; i < 6; ++i)
        money.particl.push_back(
            props::effect(s, &vehicle, "particl[" + std::to_string(i) + "]", colours[i]));
    // A ring's coins picked up: a sparkle of small, short-lived points that add their light.
    for (int i : {1, 2}) {
        auto* sparkle = money.particl[static_cast<size_t>(i)]->getComponent<nw::ParticleSystem>();
        sparkle->additive = true;
        sparkle->bursts = {{0, 48}};
        sparkle->startSize = 0.16f;
        sparkle->endSizeFactor = 0.15f;
        sparkle->startLifetime = 0.75f;
        sparkle->startSpeed = 4.5f;
        sparkle->spreadAngle = 75;
        sparkle->gravity = 2;
    }
    money.randomtextp = w.randomtextp;
    money.coinpop = w.coinpop;
    money.part = props::effect(s, &vehicle, "coinBonusEffect", {1, 0.85f, 0.2f, 1}, 120);

    auto& stunt = vehicle.addComponent<game::camerhight>();
    stunt.coinpop = w.coinpop;
    stunt.part = money.part;
    vehicle.addComponent<game::reset>().Savepoint = w.savepointIndicator;
    vehicle.addComponent<game::ending>();
    vehicle.addComponent<game::slowmotions>();
    // The chase camera fitted to the car's bounds, framed for driving: far and high enough
    // that the car sits low in the picture with the road ahead above it (the package's own
    // fitting, 2.5 and 0.5 extents, puts it a metre up just off the bumper).
    auto& fit = vehicle.addComponent<game::ChaseCameraConfig>();
    fit.automatic = false;
    float extent = game::ChaseCameraConfig::MaxBoundsExtent(vehicle);
    fit.distance = extent * 3.4f;
    fit.height = extent * 1.2f;

    // The guide arrow above the car points at the route's next checkpoint.
    nw::GameObject& arrow = s.create("guideArrow", &vehicle);
    arrow.transform().setLocalPosition({0, 2.6f, 0});
    arrow.addComponent<game::follow>();
    arrow.addComponent<game::disable>();  // a coin hunt has no route to point along
    auto paint = kit.paint("arrow", {1, 0.75f, 0.1f, 1});
    props::box(s, arrow, "shaft", {0, 0, -0.3f}, {0.25f, 0.12f, 0.9f}, paint);
    nw::GameObject& head = props::box(s, arrow, "head", {0, 0, 0.35f}, {0.6f, 0.12f, 0.5f}, paint);
    head.transform().setLocalEulerAngles({0, 45, 0});
}

}  // namespace scenes
