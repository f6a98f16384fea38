// Scene 2, the mission: the world, cameras, start markers, the garage's vehicles, the
// career level roots and the open-mode content are built here; the interface, the briefing
// and the controller come from screen files that wire to these objects by name.
#include <map>
#include <memory>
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
#include "scenes/ContentDigest.h"
#include "scenes/DataFiles.h"
#include "scenes/LevelContent.h"
#include "scenes/LevelPlace.h"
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
    const std::vector<LevelEntry> levelTable = loadLevels();
    const std::vector<VehicleSpec> vehicleTable = loadVehicles();

    const PlayedContent played = playedContent();
    // The world of the level played: the open modes drive level index 20's.
    const int playedIndex = played.kind == Played::Career ? played.level : kLevelIndices - 1;
    const bool inTable = playedIndex >= 0 && playedIndex < kLevelIndices;
    const std::string worldName =
        inTable ? worldOf(levelTable[static_cast<size_t>(playedIndex)]) : kDefaultWorld;

    // Each world read once per load (a bad file is reported once, not for each level on it).
    std::map<std::string, std::shared_ptr<const WorldPlan>> plans;
    auto planNamed = [&](const std::string& name) {
        auto& p = plans[name];
        if (!p) p = worldPlan(name);
        return p;
    };

    addSoundManager(s);
    props::Kit kit;
    buildWorld(s, kit, *generatedWorld(planNamed(worldName)));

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

    // Every level's start on its own world's roads (only their splines are read for the
    // worlds not driven).
    std::vector<RouteStart> starts;
    for (int i = 0; i < kLevelIndices; ++i) {
        const LevelEntry& l = levelTable[static_cast<size_t>(i)];
        starts.push_back(
            levelStart(l, *planNamed(worldOf(l)), "levels.json: level " + std::to_string(i)));
    }
    GameObject& vehiclePos = s.create("vehiclePos");
    for (int i = 0; i < kLevelIndices; ++i) {
        GameObject& marker = s.create(indexed("start", i), &vehiclePos);
        const props::Pose& p = starts[static_cast<size_t>(i)].pose;
        marker.transform().setPosition(p.position);
        marker.transform().setRotation(nw::Quat::euler(0, p.yaw, 0));
    }

    std::vector<Ref<GameObject>> vehicles;  // named vehicles[n], as the controller's list
    for (int n = 0; n < kVehicleCount; ++n)
        vehicles.push_back(buildVehicle(s, vehicleTable[static_cast<size_t>(n)], n));

    auto startPose = [&](int i) { return starts[static_cast<size_t>(i)]; };
    std::vector<Ref<GameObject>> chasers(kLevelIndices);  // the objective's Animals
    for (int i = 0; i < 20; ++i) {
        GameObject& l = s.create(indexed("levels", i));
        if (played.kind == Played::Career && played.level == i)
            buildLevelContent(s, l, kit, levelTable[static_cast<size_t>(i)].content, startPose(i));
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

    // The track stays out of the world until a race level brings it in; its
    // "trackInfo" is the controller's.
    buildRaceTrack(s, kit).root->setActive(false);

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
