// Scene 2, the mission: the world, the garage's vehicles and the played level's content are
// built here, the start markers and level roots placed as prefabs per level index under the
// layout file's holders; the cameras, interface, briefing and controller come from screen
// files that wire to these objects by name.
#include <map>
#include <memory>
#include <optional>
#include <type_traits>

#include "game/ads/RewardedVideo.h"
#include "game/mission/GameManager.h"
#include "game/mission/objective.h"
#include "game/objects/MissionKeys.h"
#include "game/progress/Keys.h"
#include "game/racing/targetplayer.h"
#include "game/replay/GhostRun.h"
#include "game/replay/ReplayRun.h"
#include "game/traffic/TrafficManager.h"
#include "game/vehicle/PlayerHookup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/PedalButton.h"
#include "platform/packages/SteeringWheel.h"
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
#include "scenes/LevelLight.h"
#include "scenes/LevelPlace.h"
#include "scenes/MissionProps.h"
#include "scenes/RaceDrivetrain.h"
#include "scenes/RaceTrack.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneBuilders.h"
#include "scenes/VehicleFactory.h"
#include "scenes/WorldBuild.h"
#include "scenes/WorldCache.h"
#include "scenes/WorldTraffic.h"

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

    const PlayedContent played = playedContent();
    // The world of the level played: the open modes drive level index 20's.
    const int playedIndex = played.kind == Played::Career ? played.level : kOpenModeLevel;
    const bool inTable = playedIndex >= 0 && playedIndex < static_cast<int>(levelTable.size());

    // Each world read once per load (a bad file is reported once, not for each level on it).
    std::map<std::string, std::shared_ptr<const WorldPlan>> plans;
    auto planNamed = [&](const std::string& name) {
        auto& p = plans[name];
        if (!p) p = worldPlan(name);
        return p;
    };
    const std::shared_ptr<const WorldPlan> driven =
        inTable ? levelWorld(levelTable[static_cast<size_t>(playedIndex)],
                             "levels.json: level " + std::to_string(playedIndex), planNamed)
                : planNamed(kDefaultWorld);

    addSoundManager(s);
    props::Kit kit;
    buildWorld(s, kit, *generatedWorld(driven));
    if (played.kind == Played::Career && inTable)
        applyLevelLight(s, levelTable[static_cast<size_t>(played.level)].light);
    // Traffic where the level asks for it (free ride does unless its entry says no), the
    // player has not switched it off, and the world has some; coin hunt and races go without.
    GameObject* traffic = nullptr;
    if (inTable && played.kind != Played::CoinHunt &&
        levelTable[static_cast<size_t>(playedIndex)].traffic &&
        nw::prefs().getInt(game::keys::Traffic, 1) != 0)
        traffic = addTraffic(s, kit, *driven);

    // The scene cameras and the markers the controller moves come from the layout file; it
    // is built before the rest, as the cameras' behaviours wake first.
    nw::ScreenLoad layout(s, behaviourCatalog());
    layout.add(contentFile("screens/mission-layout.json"));
    layout.finish();
    Ref<GameObject> maincam = screenObject(s, "maincam");
    if (traffic && maincam)
        traffic->getComponent<game::TrafficManager>()->viewer = maincam->transform();

    // Every level's start on its own world's roads (only their splines are read for the
    // worlds not driven).
    // Every count comes from the tables: a start marker and a mission camera per level index,
    // a level root per career level, a car per garage entry.
    const int levelIndices = static_cast<int>(levelTable.size());
    std::vector<RouteStart> starts;
    for (int i = 0; i < levelIndices; ++i) {
        const LevelEntry& l = levelTable[static_cast<size_t>(i)];
        // A race starts on its grid, worked out below; its world is not needed for that.
        starts.push_back(l.road.empty() ? RouteStart(props::Pose{l.start, l.startYaw})
                                        : levelStart(l, *planNamed(worldOf(l)),
                                                     "levels.json: level " + std::to_string(i)));
    }
    // The track holder is in every mission, its "trackInfo" the controller's; it holds the
    // played race level's circuit and stays out of the world until that level brings it in.
    std::optional<Circuit> circuit;
    if (played.kind == Played::Career && played.level >= 0 && played.level < kOpenModeLevel) {
        const std::string& name = levelTable[static_cast<size_t>(played.level)].content.circuit;
        if (!name.empty()) circuit = loadCircuit(name);
    }
    const RaceTrack track = buildRaceTrack(s, kit, circuit ? &*circuit : nullptr);
    track.root->setActive(false);
    // A race starts on its circuit's pole, at the drop height of the other starts; the races
    // not played this run have their poles worked out from their files too, so every start
    // marker stands where its level begins.
    for (int i = 0; i < levelIndices; ++i) {
        const LevelEntry& l = levelTable[static_cast<size_t>(i)];
        std::optional<props::Pose> pole;
        if (i == played.level && played.kind == Played::Career) {
            if (circuit && !track.grid.empty()) pole = track.grid[0];
        } else if (!l.content.circuit.empty()) {
            if (auto other = loadCircuit(l.content.circuit); other && !other->grid.empty())
                pole = gridSlots(*other, nw::RoadPath(other->road)).front();
        }
        if (pole)
            starts[static_cast<size_t>(i)] =
                RouteStart(props::Pose{pole->position + nw::Vec3{0, kStartDrop, 0}, pole->yaw});
    }

    // The layout holds the markers' parent and the open modes' roots; a start marker and
    // a level root are prefabs, one per level index the table names.
    auto placed = [&](const char* prefab, GameObject* parent, const std::string& name,
                      const props::Pose& p) -> GameObject& {
        const nw::Quat turn = nw::Quat::euler(0, p.yaw, 0);
        GameObject* o = kit.prefabs().place(s, prefab, parent, p.position, turn);
        if (!o) {  // logged by the prefab library; a bare object keeps the level playable
            o = &s.create(name, parent);
            o->transform().setPositionAndRotation(p.position, turn);
        }
        o->setName(name);
        return *o;
    };
    auto holder = [&](const char* name) -> GameObject& {
        if (GameObject* o = screenObject(s, name).get()) return *o;
        return s.create(name);
    };
    GameObject& vehiclePos = holder("vehiclePos");
    for (int i = 0; i < levelIndices; ++i)
        placed("startMarker", &vehiclePos, indexed("start", i),
               starts[static_cast<size_t>(i)].pose);

    std::vector<Ref<GameObject>> vehicles;  // named vehicles[n], as the controller's list
    for (size_t n = 0; n < vehicleTable.size(); ++n)
        vehicles.push_back(buildVehicle(s, vehicleTable[n], static_cast<int>(n)));

    auto startPose = [&](int i) { return starts[static_cast<size_t>(i)]; };
    std::vector<Ref<GameObject>> chasers(levelTable.size());   // the objective's Animals
    std::vector<Ref<nw::Behaviour>> chase(levelTable.size());  // and their chase behaviours
    // The career levels are the indices before the open modes' one.
    for (int i = 0; i < kOpenModeLevel; ++i) {
        GameObject& l = placed("levelRoot", nullptr, indexed("levels", i), {});
        if (played.kind == Played::Career && played.level == i)
            buildLevelContent(s, l, kit, levelTable[static_cast<size_t>(i)].content, startPose(i),
                              &track);
        if (nw::Transform* animal = l.transform().find("animal")) {
            chasers[static_cast<size_t>(i)] = animal->gameObject();
            chase[static_cast<size_t>(i)] = animal->gameObject().getComponent<game::targetplayer>();
        }
        l.setActive(false);
    }
    GameObject& freeMode = holder("freeMode");
    if (played.kind == Played::FreeRide)
        buildLevelContent(s, freeMode, kit, loadModeContent("freeRide"), startPose(kOpenModeLevel));
    freeMode.setActive(false);
    GameObject& coinMode = holder("CoinMode");
    if (played.kind == Played::CoinHunt)
        buildLevelContent(s, coinMode, kit, loadModeContent("coinHunt"), startPose(kOpenModeLevel));
    coinMode.setActive(false);

    // A mission camera per level index, not under the briefing: it deactivates itself when
    // it hands over. Its rig places it behind the car before the follow camera wakes, which
    // seeds its orbit (the C key's view) from that pose.
    for (int i = 0; i < levelIndices; ++i)
        if (GameObject* cam = kit.prefabs().place(s, "missionCamera", nullptr, {}, {}))
            cam->setName(indexed("camers", i));

    nw::ScreenLoad screens(s, behaviourCatalog());
    screens.add(contentFile("screens/mission.json"));
    // The touch controls have a file of their own, which the menu's layout screen reads too;
    // their layout screen goes over everything else on the canvas.
    screens.add(contentFile("screens/touch-controls.json"), s.findAny("controls"));
    screens.add(contentFile("screens/touch-layout.json"), s.findAny("Canvas"));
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
    if (auto obj = screenObject<game::objective>(s, "objective")) {
        obj->Animals = chasers;
        obj->chase = chase;
    }
    const uint64_t content = contentDigest();
    if (auto ghost = screenObject<game::GhostRun>(s, "ghostRun")) ghost->contentVersion = content;
    if (auto replay = screenObject<game::ReplayRun>(s, "replayRun"))
        replay->contentVersion = content;
    if (auto gm = screenObject<game::GameManager>(s, "GameManager")) {
        for (const LevelEntry& l : levelTable) {
            gm->leveltime.push_back(l.time);
            gm->levelsreward.push_back(l.reward);
        }
        gm->requestRewardedVideo = [](std::function<void()> onReward,
                                      std::function<void()> unpaid) {
            return game::ads::requestRewardedVideo(
                game::ads::VideoRequest{std::move(onReward), std::move(unpaid), false, false});
        };
        gm->lightsMatRed = std::make_shared<nw::Material>("lightsMatRed", Color{0.3f, 0, 0, 1});
        gm->lightsMatGreen = std::make_shared<nw::Material>("lightsMatGreen", Color{0, 0.2f, 0, 1});
    }
}

}  // namespace scenes
