// Scene 2, the mission: cameras, start markers, the garage's vehicles, the career level
// roots, the open-mode content, the briefing, the interface panels and the controller,
// wired field by field. Objects are named after the fields they are wired to.
#include <memory>

#include "game/camera/CamerFollow.h"
#include "game/camera/camerroate.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionKeys.h"
#include "game/mission/TimerCountDown.h"
#include "game/mission/objective.h"
#include "game/mission/watchadtocontiou.h"
#include "game/objects/objdisable.h"
#include "game/objects/timeovertex.h"
#include "game/racing/TrackInfo.h"
#include "game/vehicle/PlayerHookup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/core/Engine.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/packages/PedalButton.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextAnimation.h"
#include "scenes/DataFiles.h"
#include "scenes/LevelContent.h"
#include "scenes/MissionProps.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiBuild.h"
#include "scenes/VehicleFactory.h"
#include "scenes/WorldBuild.h"

namespace scenes {
namespace {

using nw::Color;
using nw::GameObject;
using nw::Rect;
using nw::Ref;
using nw::Scene;

std::string indexed(const std::string& field, int i) {
    return field + "[" + std::to_string(i) + "]";
}

GameObject& camera(Scene& s, const std::string& name, float depth, bool active) {
    GameObject& o = s.create(name);
    auto& cam = o.addComponent<nw::Camera>();
    cam.depth = depth;
    cam.farClipPlane = 600;
    o.setActive(active);
    return o;
}

struct Hud {
    Ref<GameObject> gameplayPanel, pausePanel, missionFailPanel, missionCompletePanel,
        WatchVideoAdPanel, Rateuspanel, nosbtn, leftbtn, timerobj, controls;
    Ref<nw::Text> coinsText, rewardtex, coinscollectreward, totallevelsreward, levelfailcoin,
        levelfailtotalcoin, countText, lapTextAnim;
    Ref<nw::Image> Nosbar;
    Ref<nw::PedalButton> leftPedal, rightPedal, brakePedal, gasPedal;
    std::vector<Ref<GameObject>> button, levelfailt, randomtextp;
    Ref<GameObject> coinpop, savepointIndicator;
    // Buttons bound to the controller's operations once it exists.
    std::vector<std::pair<Ref<nw::Button>, void (game::GameManager::*)()>> bindings;
};

Hud buildInterface(Scene& s) {
    namespace ui = scenes::ui;
    Hud h;
    GameObject& canvas = ui::panel(s, nullptr, "Canvas", {0, 0, 1280, 720});

    GameObject& play = ui::panel(s, &canvas, "gameplayPanel", {0, 0, 1280, 720});
    h.gameplayPanel = play;
    ui::image(s, &play, "coinsIcon", {20, 20, 40, 40}, Color{1, 0.8f, 0.1f, 1});
    h.coinsText = ui::label(s, &play, "coinsText", {70, 20, 220, 40}, "0", 30);
    h.coinsText->align = nw::TextAlign::Left;
    // The clock runs on its own object: it keeps counting when the HUD is hidden.
    GameObject& timer = s.create("timerobj");
    h.timerobj = timer;
    auto& clock = timer.addComponent<game::TimerCountDown>();
    GameObject& clockPanel = ui::panel(s, &play, "clock", {540, 10, 200, 80});
    clock.timerText = ui::label(s, &clockPanel, "timerText", {0, 0, 200, 50}, "00:00", 40);
    clock.finishtime = ui::label(s, &clockPanel, "finishtime", {0, 48, 200, 30}, "0 Sec", 22);
    // Shown in place of the clock once the time is up (grown from zero scale).
    nw::Text& over = ui::label(s, &play, "timeOverText", {440, 20, 400, 60}, "TIME OVER", 44,
                               Color{1, 0.3f, 0.2f, 1});
    over.transform().setLocalScale({0, 0, 0});
    auto& overWatch = over.gameObject().addComponent<game::timeovertex>();
    overWatch.text = {timer, over.gameObject(), clockPanel};
    ui::image(s, &play, "NosbarBack", {980, 30, 260, 24}, Color{0, 0, 0, 0.5f});
    h.Nosbar = ui::image(s, &play, "Nosbar", {980, 30, 260, 24}, Color{0.1f, 0.7f, 1, 1},
                         nw::FillMethod::Horizontal);
    h.Nosbar->fillAmount = 1;
    nw::Button& nos = ui::button(s, &play, "nosbtn", {1120, 420, 120, 120}, "NOS");
    nos.gameObject().addComponent<nw::PedalButton>();
    nos.gameObject().setActive(false);
    h.nosbtn = nos.gameObject();
    h.bindings.emplace_back(ui::button(s, &play, "pauseButton", {1200, 80, 60, 60}, "II"),
                            &game::GameManager::Pause);
    h.bindings.emplace_back(ui::button(s, &play, "resetbtn", {1130, 80, 60, 60}, "R"),
                            &game::GameManager::resetbtn);
    const char* praise[] = {"Awesome!", "Great!", "Perfect!", "Amazing!"};
    for (int i = 0; i < 4; ++i) {
        nw::Text& t = ui::label(s, &play, indexed("randomtextp", i), {390, 200, 500, 80}, praise[i],
                                60, Color{1, 0.85f, 0.2f, 1});
        t.gameObject().addComponent<game::objdisable>().time = 2;
        t.gameObject().setActive(false);
        h.randomtextp.push_back(t.gameObject());
    }
    nw::Text& pop =
        ui::label(s, &play, "coinpop", {440, 290, 400, 70}, "+5000", 54, Color{1, 0.85f, 0.2f, 1});
    pop.gameObject().setActive(false);
    h.coinpop = pop.gameObject();
    nw::Text& saved = ui::label(s, &play, "Savepoint", {40, 90, 320, 36}, "Save point reached", 24);
    saved.align = nw::TextAlign::Left;
    saved.gameObject().setActive(false);
    h.savepointIndicator = saved.gameObject();

    // The driving controls the briefing hands over when it ends.
    GameObject& controls =
        ui::panel(s, &play, "controls", {0, 0, 1280, 720}, Color::clear(), false);
    h.controls = controls;
    // Touch pedals show on phones; on a desktop the keyboard drives, but the pedals stay
    // wired so a pedal held by code (the success drive-off) still acts.
    GameObject& pedals = ui::panel(s, &controls, "touchPedals", {0, 0, 1280, 720}, Color::clear(),
                                   nw::Engine::current().platform == "android");
    auto pedal = [&](const char* name, Rect r, const char* caption) {
        nw::Button& b = ui::button(s, &pedals, name, r, caption);
        return Ref<nw::PedalButton>(b.gameObject().addComponent<nw::PedalButton>());
    };
    h.leftPedal = pedal("leftbtn", {40, 570, 130, 130}, "<");
    h.rightPedal = pedal("rightbtn", {190, 570, 130, 130}, ">");
    h.brakePedal = pedal("brakebtn", {960, 570, 130, 130}, "BRAKE");
    h.gasPedal = pedal("gasbtn", {1110, 570, 130, 130}, "GAS");
    h.leftbtn = h.leftPedal->gameObject();

    h.countText = ui::label(s, &canvas, "countText", {540, 260, 200, 120}, "", 96);
    h.countText->gameObject().addComponent<nw::TextAnimation>();
    h.lapTextAnim = ui::label(s, &canvas, "lapTextAnim", {440, 160, 400, 60}, "", 48);
    h.lapTextAnim->gameObject().setActive(false);

    GameObject& pause =
        ui::panel(s, &canvas, "pausePanel", {340, 160, 600, 400}, Color{0, 0, 0, 0.75f}, false);
    h.pausePanel = pause;
    ui::label(s, &pause, "pauseTitle", {0, 20, 600, 60}, "PAUSED", 48);
    h.bindings.emplace_back(ui::button(s, &pause, "resumeButton", {175, 110, 250, 70}, "Resume"),
                            &game::GameManager::Resume);
    h.bindings.emplace_back(ui::button(s, &pause, "restartpButton", {175, 200, 250, 70}, "Restart"),
                            &game::GameManager::Restartp);
    h.bindings.emplace_back(ui::button(s, &pause, "homepButton", {175, 290, 250, 70}, "Home"),
                            &game::GameManager::Homep);

    GameObject& done = ui::panel(s, &canvas, "missionCompletePanel", {290, 110, 700, 500},
                                 Color{0.05f, 0.2f, 0.05f, 0.85f}, false);
    h.missionCompletePanel = done;
    ui::label(s, &done, "completeTitle", {0, 20, 700, 60}, "MISSION COMPLETE", 48);
    ui::label(s, &done, "rewardCaption", {60, 110, 300, 40}, "Level reward", 28);
    h.rewardtex = ui::label(s, &done, "rewardtex", {380, 110, 260, 40}, "0", 28);
    ui::label(s, &done, "ringsCaption", {60, 160, 300, 40}, "Rings", 28);
    h.coinscollectreward = ui::label(s, &done, "coinscollectreward", {380, 160, 260, 40}, "0", 28);
    ui::label(s, &done, "totalCaption", {60, 210, 300, 40}, "Total", 32);
    h.totallevelsreward = ui::label(s, &done, "totallevelsreward", {380, 210, 260, 40}, "0", 32);
    const char* captions[] = {"Next", "Home", "Double Reward"};
    for (int i = 0; i < 3; ++i) {
        nw::Button& b =
            ui::button(s, &done, indexed("button", i),
                       {40.0f + 220.0f * static_cast<float>(i), 400, 200, 70}, captions[i]);
        b.gameObject().setActive(false);
        h.button.push_back(b.gameObject());
        if (i == 0) h.bindings.emplace_back(b, &game::GameManager::Next);
        if (i == 1) h.bindings.emplace_back(b, &game::GameManager::Home);
        if (i == 2) h.bindings.emplace_back(b, &game::GameManager::DoubleReward);
    }

    GameObject& fail = ui::panel(s, &canvas, "missionFailPanel", {290, 110, 700, 500},
                                 Color{0.25f, 0.03f, 0.03f, 0.85f}, false);
    h.missionFailPanel = fail;
    ui::label(s, &fail, "failTitle", {0, 20, 700, 60}, "MISSION FAILED", 48);
    ui::label(s, &fail, "failRingsCaption", {60, 140, 300, 40}, "Rings", 28);
    h.levelfailcoin = ui::label(s, &fail, "levelfailcoin", {380, 140, 260, 40}, "0", 28);
    ui::label(s, &fail, "failCoinsCaption", {60, 200, 300, 40}, "Coins", 28);
    h.levelfailtotalcoin = ui::label(s, &fail, "levelfailtotalcoin", {380, 200, 260, 40}, "0", 28);
    const char* failCaptions[] = {"Restart", "Home"};
    for (int i = 0; i < 2; ++i) {
        nw::Button& b =
            ui::button(s, &fail, indexed("levelfailt", i),
                       {130.0f + 240.0f * static_cast<float>(i), 400, 200, 70}, failCaptions[i]);
        b.gameObject().setActive(false);
        h.levelfailt.push_back(b.gameObject());
        h.bindings.emplace_back(b, i == 0 ? &game::GameManager::Restart : &game::GameManager::Home);
    }

    GameObject& video = ui::panel(s, &canvas, "WatchVideoAdPanel", {340, 160, 600, 400},
                                  Color{0, 0, 0, 0.8f}, false);
    h.WatchVideoAdPanel = video;
    ui::label(s, &video, "continueTitle", {0, 30, 600, 60}, "Watch a video to continue?", 34);
    auto& offer = video.addComponent<game::watchadtocontiou>();
    ui::image(s, &video, "fillingbarBack", {225, 110, 150, 150}, Color{1, 1, 1, 0.15f});
    offer.fillingbar = ui::image(s, &video, "fillingbar", {225, 110, 150, 150},
                                 Color{0.2f, 0.8f, 1, 0.9f}, nw::FillMethod::Radial360);
    offer.timerText = ui::label(s, &video, "timerText", {225, 150, 150, 70}, "5", 60);
    ui::label(s, &video, "continueHint", {0, 300, 600, 50}, "Tap anywhere", 28);

    GameObject& rate =
        ui::panel(s, &canvas, "Rateuspanel", {390, 210, 500, 300}, Color{0, 0, 0, 0.85f}, false);
    h.Rateuspanel = rate;
    ui::label(s, &rate, "rateTitle", {0, 30, 500, 60}, "Enjoying the game? Rate us!", 30);
    h.bindings.emplace_back(ui::button(s, &rate, "rateusButton", {20, 200, 140, 60}, "Rate"),
                            &game::GameManager::rateus);
    h.bindings.emplace_back(ui::button(s, &rate, "rateusnoButton", {180, 200, 140, 60}, "No"),
                            &game::GameManager::rateusno);
    h.bindings.emplace_back(ui::button(s, &rate, "rateuslaterButton", {340, 200, 140, 60}, "Later"),
                            &game::GameManager::rateuslater);
    return h;
}

}  // namespace

void buildMission(Scene& s) {
    const std::vector<LevelEntry> levelTable = loadLevels();
    const std::vector<VehicleSpec> vehicleTable = loadVehicles();

    addSoundManager(s);
    buildWorld(s);

    GameObject& maincam = camera(s, "maincam", 0, true);
    maincam.setTag("MainCamera");
    maincam.addComponent<nw::ChaseCamera>();
    maincam.addComponent<nw::AudioSource>().clip =
        nw::synthClip("beep");  // the finish line's fanfare
    GameObject& movecamer = camera(s, "movecamer", 2, false);
    movecamer.transform().setPosition({0, 12, -20});
    GameObject& camerroate = camera(s, "camerroate", 3, false);
    camerroate.addComponent<game::camerroate>();

    GameObject& vehiclePos = s.create("vehiclePos");
    for (int i = 0; i < kLevelIndices; ++i) {
        GameObject& marker = s.create(indexed("start", i), &vehiclePos);
        const LevelEntry& l = levelTable[static_cast<size_t>(i)];
        marker.transform().setPosition(l.start);
        marker.transform().setRotation(nw::Quat::euler(0, l.startYaw, 0));
    }

    std::vector<Ref<GameObject>> vehicles;
    for (int n = 0; n < kVehicleCount; ++n)
        vehicles.push_back(buildVehicle(s, vehicleTable[static_cast<size_t>(n)], n));

    props::Kit kit;
    auto startPose = [&](int i) {
        const LevelEntry& l = levelTable[static_cast<size_t>(i)];
        return props::Pose{l.start, l.startYaw};
    };
    std::vector<Ref<GameObject>> levels;
    for (int i = 0; i < 20; ++i) {
        GameObject& l = s.create(indexed("levels", i));
        buildLevelContent(s, l, kit, levelTable[static_cast<size_t>(i)].content, startPose(i));
        l.setActive(false);
        levels.push_back(l);
    }
    GameObject& freeMode = s.create("freeMode");
    buildLevelContent(s, freeMode, kit, loadModeContent("freeRide"), startPose(20));
    freeMode.setActive(false);
    GameObject& coinMode = s.create("CoinMode");
    buildLevelContent(s, coinMode, kit, loadModeContent("coinHunt"), startPose(20));
    coinMode.setActive(false);

    GameObject& followcheckpoint = s.create("followcheckpoint");
    GameObject& resetpos = s.create("resetpos");
    GameObject& animalpos = s.create("animalpos");
    GameObject& adscaller = s.create("adscaller");
    adscaller.setActive(false);

    GameObject& track = s.create("trackInfo");
    auto& trackInfo = track.addComponent<game::TrackInfo>();
    trackInfo.checkPoints = s.create("checkPoints", &track).transform();

    Hud hud = buildInterface(s);

    GameObject& briefing = s.create("objective");
    auto& obj = briefing.addComponent<game::objective>();
    obj.controls = hud.controls;
    const char* goals[] = {"Drive freely and find the end point", "Reach every checkpoint in time",
                           "Collect the coins before time runs out"};
    for (int i = 0; i < 3; ++i) {
        nw::Text& t =
            ui::label(s, &briefing, indexed("text", i), {290, 560, 700, 60}, goals[i], 32);
        t.gameObject().setActive(false);
        obj.text.push_back(t.gameObject());
    }
    for (int i = 0; i < kLevelIndices; ++i) {
        // Not under the briefing: it deactivates itself when it hands over.
        GameObject& cam = camera(s, indexed("camers", i), 1, false);
        cam.addComponent<game::CamerFollow>();
        obj.camers.push_back(cam);
    }

    VehicleWiring wiring;
    wiring.maincam = maincam;
    wiring.coinsText = hud.coinsText;
    wiring.pickupSound = props::sound(s, nullptr, "pickupSound", "coin");
    wiring.crashSound = props::sound(s, nullptr, "crashSound", "crash");
    wiring.randomtextp = hud.randomtextp;
    wiring.coinpop = hud.coinpop;
    wiring.savepointIndicator = hud.savepointIndicator;
    for (auto& v : vehicles) addMissionBehaviours(s, *v, wiring, kit);
    s.create("missionKeys").addComponent<game::MissionKeys>();
    auto& hookup = s.create("playerHookup").addComponent<game::PlayerHookup>();
    hookup.left = hud.leftPedal;
    hookup.right = hud.rightPedal;
    hookup.brake = hud.brakePedal;
    hookup.gas = hud.gasPedal;
    hookup.nitro = hud.nosbtn->getComponent<nw::PedalButton>();

    GameObject& coins = s.create("coinsSource");
    auto& coinsSource = coins.addComponent<nw::AudioSource>();
    coinsSource.loop = true;

    GameObject& gmObject = s.create("GameManager");
    auto& gm = gmObject.addComponent<game::GameManager>();
    gm.pausePanel = hud.pausePanel;
    gm.gameplayPanel = hud.gameplayPanel;
    gm.missionFailPanel = hud.missionFailPanel;
    gm.missionCompletePanel = hud.missionCompletePanel;
    gm.WatchVideoAdPanel = hud.WatchVideoAdPanel;
    gm.adscaller = adscaller;
    gm.vehicles = vehicles;
    gm.levels = levels;
    for (const LevelEntry& l : levelTable) {
        gm.leveltime.push_back(l.time);
        gm.levelsreward.push_back(l.reward);
    }
    gm.rewardtex = hud.rewardtex;
    gm.trackInfo = trackInfo;
    gm.lapTextAnim = hud.lapTextAnim;
    gm.coinsText = hud.coinsText;
    gm.Nosbar = hud.Nosbar;
    gm.followcheckpoint = followcheckpoint;
    gm.movecamer = movecamer;
    gm.camerroate = camerroate;
    gm.maincam = maincam;
    gm.coinscollectreward = hud.coinscollectreward;
    gm.totallevelsreward = hud.totallevelsreward;
    gm.numOfiteration = 10;
    gm.rate = 0.1f;
    gm.coinsSource = coinsSource;
    gm.button = hud.button;
    gm.Rateuspanel = hud.Rateuspanel;
    gm.levelfailt = hud.levelfailt;
    gm.levelfailcoin = hud.levelfailcoin;
    gm.levelfailtotalcoin = hud.levelfailtotalcoin;
    gm.timerobj = hud.timerobj;
    gm.freeMode = freeMode;
    gm.CoinMode = coinMode;
    gm.vehiclePos = vehiclePos.transform();
    gm.nosbtn = hud.nosbtn;
    gm.leftbtn = hud.leftbtn;
    gm.resetpos = resetpos;
    gm.animalpos = animalpos;
    gm.lightsMatRed = std::make_shared<nw::Material>("lightsMatRed", Color{0.3f, 0, 0, 1});
    gm.lightsMatGreen = std::make_shared<nw::Material>("lightsMatGreen", Color{0, 0.2f, 0, 1});
    gm.countText = hud.countText;
    gm.ss = "nitroway-mission";
    gm.currentMode = 0;
    Ref<game::GameManager> controller = gm;
    for (auto& [b, op] : hud.bindings)
        b->addListener([controller, op = op] {
            if (controller) (controller.get()->*op)();
        });
}

}  // namespace scenes
