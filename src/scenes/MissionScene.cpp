// Scene 2, the mission: the world, cameras, start markers, the garage's vehicles, the
// career level roots and the open-mode content are built here; the interface, the briefing
// and the controller come from screen files that wire to these objects by name.
#include <memory>
#include <optional>
#include <type_traits>

#include "game/ads/AdsCallerQuellix.h"
#include "game/camera/CamerFollow.h"
#include "game/camera/CarFraming.h"
#include "game/camera/camerroate.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionKeys.h"
#include "game/mission/objective.h"
#include "game/progress/Keys.h"
#include "game/replay/GhostRun.h"
#include "game/vehicle/PlayerHookup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/packages/PedalButton.h"
#include "platform/packages/SteeringWheel.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenLoader.h"
#include "platform/ui/Text.h"
#include "scenes/BehaviourCatalog.h"
#include "scenes/CircuitData.h"
#include "scenes/ContentDigest.h"
#include "scenes/DataFiles.h"
#include "scenes/LevelContent.h"
#include "scenes/MissionProps.h"
#include "scenes/RaceDrivetrain.h"
#include "scenes/RaceTrack.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneBuilders.h"
#include "scenes/VehicleFactory.h"
#include "scenes/WorldBuild.h"

namespace scenes {
namespace {

using nw::Color;
using nw::GameObject;
using nw::Ref;
using nw::Scene;

// Starts stand this far over the road, and the car drops onto it.
constexpr float kStartDrop = 0.55f;

std::string indexed(const std::string& field, int i) {
    return field + "[" + std::to_string(i) + "]";
}

// Which content this run plays, from the saved choice the controller reads at its start
// (free ride, the open coin hunt, or a career level): only that one is built, and the
// others' roots stay empty, so a mission holds one level's props, not twenty-two.
enum class Played { Career, FreeRide, CoinHunt };
struct PlayedContent {
    Played kind = Played::Career;
    int level = 0;
};
PlayedContent playedContent() {
    const nw::PrefStore& prefs = nw::Engine::current().prefs();
    int mode = prefs.getInt(game::keys::Mode);
    if (mode == 1) return {Played::FreeRide, -1};
    if (mode == 2 && prefs.getInt(game::keys::CoinsMode) == 1) return {Played::CoinHunt, -1};
    return {Played::Career, prefs.getInt(game::keys::LevelNo)};
}

GameObject& camera(Scene& s, const std::string& name, float depth, bool active) {
    GameObject& o = s.create(name);
    auto& cam = o.addComponent<nw::Camera>();
    cam.depth = depth;
    cam.farClipPlane = 600;
    o.setActive(active);
    return o;
}

// The screen files' objects that code-made content is wired to.
template <class T = GameObject>
Ref<T> screenObject(Scene& s, const std::string& name) {
    GameObject* o = s.findAny(name);
    if (!o) {
        nw::Log::error("mission: the screen has no object \"" + name + "\"");
        return {};
    }
    if constexpr (std::is_same_v<T, GameObject>)
        return Ref<GameObject>(*o);
    else
        return Ref<T>(o->getComponent<T>());
}

}  // namespace

void buildMission(Scene& s) {
    std::vector<LevelEntry> levelTable = loadLevels();
    const std::vector<VehicleSpec> vehicleTable = loadVehicles();

    addSoundManager(s);
    buildWorld(s);

    GameObject& maincam = camera(s, "maincam", 0, true);
    maincam.setTag("MainCamera");
    // Looks above the car's roof, so the road ahead shows over it.
    maincam.addComponent<nw::ChaseCamera>().heightOffset = 1.3f;
    maincam.addComponent<nw::AudioSource>().clip =
        nw::synthClip("beep");  // the finish line's fanfare
    // The success camera waits ahead of the car, to one side, and watches it drive off.
    GameObject& movecamer = camera(s, "movecamer", 2, false);
    movecamer.transform().setPosition({0, 12, -20});
    movecamer.addComponent<game::CarFraming>().offset = {5, 2.5f, 12};
    // The stunt orbit starts behind the car and circles it wherever the jump takes it.
    GameObject& camerroate = camera(s, "camerroate", 3, false);
    camerroate.addComponent<game::camerroate>();
    auto& stuntFraming = camerroate.addComponent<game::CarFraming>();
    stuntFraming.offset = {0, 3, -9};
    stuntFraming.carried = true;

    props::Kit kit;
    const PlayedContent played = playedContent();
    // The track holder is in every mission, its "trackInfo" the controller's; it holds the
    // played race level's circuit and stays out of the world until that level brings it in.
    std::optional<Circuit> circuit;
    if (played.kind == Played::Career && played.level >= 0 && played.level < 20) {
        const std::string& name = levelTable[static_cast<size_t>(played.level)].content.circuit;
        if (!name.empty()) circuit = loadCircuit(name);
    }
    const RaceTrack track = buildRaceTrack(s, kit, circuit ? &*circuit : nullptr);
    track.root->setActive(false);

    GameObject& vehiclePos = s.create("vehiclePos");
    for (int i = 0; i < kLevelIndices; ++i) {
        GameObject& marker = s.create(indexed("start", i), &vehiclePos);
        LevelEntry& l = levelTable[static_cast<size_t>(i)];
        // A race starts on its circuit's pole, at the drop height of the other starts; the
        // races not played this run have their poles worked out from their files too, so
        // every start marker stands where its level begins.
        std::optional<props::Pose> pole;
        if (i == played.level && played.kind == Played::Career) {
            if (!track.grid.empty()) pole = track.grid[0];
        } else if (!l.content.circuit.empty()) {
            if (auto other = loadCircuit(l.content.circuit); other && !other->grid.empty())
                pole = gridSlots(*other, nw::RoadPath(other->road)).front();
        }
        if (pole) {
            l.start = pole->position + nw::Vec3{0, kStartDrop, 0};
            l.startYaw = pole->yaw;
        }
        marker.transform().setPosition(l.start);
        marker.transform().setRotation(nw::Quat::euler(0, l.startYaw, 0));
    }

    std::vector<Ref<GameObject>> vehicles;  // named vehicles[n], as the controller's list
    for (int n = 0; n < kVehicleCount; ++n)
        vehicles.push_back(buildVehicle(s, vehicleTable[static_cast<size_t>(n)], n));

    auto startPose = [&](int i) {
        const LevelEntry& l = levelTable[static_cast<size_t>(i)];
        return props::Pose{l.start, l.startYaw};
    };
    std::vector<Ref<GameObject>> chasers(kLevelIndices);  // the objective's Animals
    for (int i = 0; i < 20; ++i) {
        GameObject& l = s.create(indexed("levels", i));
        if (played.kind == Played::Career && played.level == i)
            buildLevelContent(s, l, kit, levelTable[static_cast<size_t>(i)].content, startPose(i),
                              &track);
        if (nw::Transform* animal = l.transform().find("animal"))
            chasers[static_cast<size_t>(i)] = animal->gameObject();
        l.setActive(false);
    }
    GameObject& freeMode = s.create("freeMode");
    if (played.kind == Played::FreeRide)
        buildLevelContent(s, freeMode, kit, loadModeContent("freeRide"), startPose(20));
    freeMode.setActive(false);
    GameObject& coinMode = s.create("CoinMode");
    if (played.kind == Played::CoinHunt)
        buildLevelContent(s, coinMode, kit, loadModeContent("coinHunt"), startPose(20));
    coinMode.setActive(false);

    s.create("followcheckpoint");
    s.create("resetpos");
    s.create("animalpos");
    GameObject& adscaller = s.create("adscaller");
    adscaller.setActive(false);
    adscaller.addComponent<game::AdsCallerQuellix>().adLocation =
        game::AdsCallerQuellix::AdLocation::GameEnd;

    for (int i = 0; i < kLevelIndices; ++i) {
        // Not under the briefing: it deactivates itself when it hands over.
        GameObject& cam = camera(s, indexed("camers", i), 1, false);
        // Placed behind the car before the follow camera wakes, which seeds its orbit (the
        // C key's view) from this pose: behind the car at a driving height, not level at
        // the world's origin.
        auto& place = cam.addComponent<game::CarFraming>();
        place.offset = {0, 3, -9};
        place.placeOnly = true;
        cam.addComponent<game::CamerFollow>();
    }
    GameObject& coins = s.create("coinsSource");
    coins.addComponent<nw::AudioSource>().loop = true;

    nw::ScreenLoad screens(s, behaviourCatalog());
    screens.add(contentFile("screens/mission.json"));
    screens.add(contentFile("screens/race.json"));
    // Touch pedals show on phones; on a desktop the keyboard drives, but the pedals stay
    // wired so a pedal held by code (the success drive-off) still acts.
    if (auto pedals = screenObject(s, "touchPedals"))
        pedals->setActive(nw::Engine::current().platform == "android");

    VehicleWiring wiring;
    wiring.maincam = maincam;
    wiring.coinsText = screenObject<nw::Text>(s, "coinsText");
    wiring.pickupSound = props::sound(s, nullptr, "pickupSound", "coin");
    wiring.crashSound = props::sound(s, nullptr, "crashSound", "crash");
    for (int i = 0; i < 4; ++i)
        wiring.randomtextp.push_back(screenObject(s, indexed("randomtextp", i)));
    wiring.coinpop = screenObject(s, "coinpop");
    wiring.savepointIndicator = screenObject(s, "Savepoint");
    wiring.nosbar = screenObject<nw::Image>(s, "Nosbar");
    wiring.nosbtn = screenObject(s, "nosbtn");
    for (size_t n = 0; n < vehicles.size(); ++n) {
        addMissionBehaviours(s, *vehicles[n], wiring, kit);
        addNitro(s, *vehicles[n], vehicleTable[n], wiring, kit);
        addArcadeDrivetrain(s, *vehicles[n], vehicleTable[n]);
    }
    s.create("missionKeys").addComponent<game::MissionKeys>();
    auto& hookup = s.create("playerHookup").addComponent<game::PlayerHookup>();
    hookup.left = screenObject<nw::PedalButton>(s, "leftbtn");
    hookup.right = screenObject<nw::PedalButton>(s, "rightbtn");
    hookup.brake = screenObject<nw::PedalButton>(s, "brakebtn");
    hookup.gas = screenObject<nw::PedalButton>(s, "gasbtn");
    hookup.nitro = screenObject<nw::PedalButton>(s, "nosbtn");
    hookup.wheel = screenObject<nw::SteeringWheel>(s, "steeringWheel");

    // The controller comes last, after the vehicles' mission behaviours, as it wakes last.
    screens.add(contentFile("screens/mission-controller.json"));
    screens.finish();
    if (auto obj = screenObject<game::objective>(s, "objective")) obj->Animals = chasers;
    if (auto ghost = screenObject<game::GhostRun>(s, "ghostRun"))
        ghost->contentVersion = contentDigest();
    if (auto gm = screenObject<game::GameManager>(s, "GameManager")) {
        for (const LevelEntry& l : levelTable) {
            gm->leveltime.push_back(l.time);
            gm->levelsreward.push_back(l.reward);
        }
        gm->lightsMatRed = std::make_shared<nw::Material>("lightsMatRed", Color{0.3f, 0, 0, 1});
        gm->lightsMatGreen = std::make_shared<nw::Material>("lightsMatGreen", Color{0, 0.2f, 0, 1});
    }
}

}  // namespace scenes
