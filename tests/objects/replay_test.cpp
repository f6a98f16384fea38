// Replays over whole missions, through the end panels' Replay button: the replay comes to
// the end the run came to, frame for frame, and leaves nothing behind (coins, unlocks, play
// time, the rate count, achievements, the ghost, ads); a replay made on other content says
// so and stops; the pause holds the world and double speed plays two frames a beat; the
// bar's buttons answer the player's clicks and taps, never the tape's.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/mission/TimerCountDown.h"
#include "game/replay/GhostRun.h"
#include "game/replay/ReplayRun.h"
#include "objects/MissionObjectsFixture.h"
#include "objects/StraightLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/replay/ReplayDeck.h"
#include "platform/system/FileIo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRect.h"
#include "scenes/GameScenes.h"

namespace objects_test {
namespace {

using nlohmann::json;

// Where the run stood as its end panel came up.
struct End {
    bool success = false;
    int checkpoints = 0;
    int rings = 0;
    nw::Vec3 position;
    nw::Quat rotation;
    std::string clock;
};

class Replays : public MissionObjects {
protected:
    Replays() {
        scenes::registerGameScenes(engine);
        json content = json::array();
        for (float z : {30, 60, 90}) content.push_back({{"type", "checkpoint"}, {"at", {0, 0, z}}});
        content.push_back({{"type", "ring"}, {"at", {0, 0, 45}}});
        engine.contentDir = straightLevelContent(dataPath() / "tables", content, 3);
        // Rewarded videos fill at once, as a player's network would serve them.
        const std::string ads = (dataPath() / "ads.json").string();
        std::ofstream(ads) << R"({"reachability": "wifi", "probeAddress": "127.0.0.1",
            "networks": {"VideoNet": {"rewarded": {"fills": true, "latency": 0.1, "length": 1}}}})";
        engine.adSettingsFile = ads;
    }

    // Sets career level 1's time budget.
    void levelTime(float seconds) {
        const auto file = std::filesystem::path(engine.contentDir) / "levels.json";
        json tables = json::parse(std::ifstream(file));
        tables["levels"][0]["time"] = seconds;
        std::ofstream(file) << tables.dump();
    }

    bool endPanelUp() { return succeeded() || failed(); }
    // The end panel's buttons are up, its Replay among them (a frame after the others).
    bool endButtonsUp() {
        return (gm().button[0]->activeInHierarchy() || gm().levelfailt[0]->activeInHierarchy()) &&
               nw::ReplayDeck::of(engine).hasTape() &&
               (nw::GameObject::find("replayButton") || nw::GameObject::find("failReplayButton"));
    }
    End end() {
        auto* timer = scene().findAny("timerText")->getComponent<nw::Text>();
        return {succeeded(),
                gm().CollectCheckPoint,
                gm().CollectCoins,
                car().transform().position(),
                car().transform().rotation(),
                timer->text};
    }
    // Steps until `done` holds (at most `frames` frames); false if it never did.
    bool stepUntil(const std::function<bool()>& done, int frames = 60 * 90) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            step(1);
        }
        return done();
    }
    // A player's drive, from the keyboard: full throttle with taps left and right, or a
    // slow one that weaves until the clock runs out.
    End drive(bool fast, const std::function<void(int frame)>& each = {}) {
        nw::prefs().setInt("LevelNo", 0);
        nw::prefs().setInt("Mode", 0);
        engine.loadScene(2);
        step(1);
        nw::InputState& in = engine.input();
        in.queueKey(nw::Key::W, true);
        End atEnd;
        for (int i = 0; i < 60 * 90 && !endPanelUp(); ++i) {
            const int phase = i % (fast ? 90 : 40);
            if (phase == 30) in.queueKey(i % 180 < 90 ? nw::Key::D : nw::Key::A, true);
            if (phase == (fast ? 36 : 38)) {
                in.queueKey(nw::Key::D, false);
                in.queueKey(nw::Key::A, false);
            }
            if (!fast && phase == 8) in.queueKey(nw::Key::W, false);
            if (!fast && phase == 0) in.queueKey(nw::Key::W, true);
            if (each) each(i);
            step(1);
        }
        EXPECT_TRUE(endPanelUp());
        atEnd = end();
        in.queueKey(nw::Key::W, false);
        EXPECT_TRUE(stepUntil([&] { return endButtonsUp(); }));
        return atEnd;
    }
    nw::Button& button(const char* name) {
        nw::GameObject* o = nw::GameObject::find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<nw::Button>();
    }
    // Presses Replay on whichever end panel is up, and plays until the end panel is up again.
    End replay() {
        EXPECT_TRUE(button(succeeded() ? "replayButton" : "failReplayButton").click());
        step(1);
        EXPECT_TRUE(nw::ReplayDeck::of(engine).playing());
        EXPECT_TRUE(stepUntil([&] { return endPanelUp(); }));
        return end();
    }
};

TEST_F(Replays, AReplayComesToTheEndTheRunCameTo) {
    struct Case {
        const char* name;
        bool fast;
        float time;
        bool success;
    };
    const Case cases[] = {{"through the three checkpoints", true, 60, true},
                          {"the clock runs out", false, 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levelTime(c.time);
        const End run = drive(c.fast);
        ASSERT_EQ(run.success, c.success);
        for (int again = 0; again < 2; ++again) {  // and a replay of the replay
            const End played = replay();
            EXPECT_EQ(played.success, run.success);
            EXPECT_EQ(played.checkpoints, run.checkpoints);
            EXPECT_EQ(played.rings, run.rings);
            EXPECT_EQ(played.clock, run.clock);
            EXPECT_LT(nw::distance(played.position, run.position), 1e-3f);
            EXPECT_LT(nw::angle(played.rotation, run.rotation), 0.05f);
            ASSERT_TRUE(stepUntil([&] { return endButtonsUp(); }));
        }
        gm().Homep();
        step(2);
    }
}

TEST_F(Replays, AReplayLeavesNothingBehind) {
    // A store where each effect shows: coins, an unlock to come, achievements to earn.
    nw::prefs().setInt("Coins", 1000);
    nw::prefs().setInt("Mode0LevelsUnlocked", 0);
    const End run = drive(true);
    ASSERT_TRUE(run.success);
    // The end panel's double reward, watched: the same press in the replay shows nothing.
    nw::Log::clear();
    ASSERT_TRUE(button("button[2]").click());
    runFor(4);
    ASSERT_TRUE(nw::Log::contains("ad shown")) << "the offer does show an ad outside a replay";
    const std::string ghost = game::GhostRun::ghostPath(engine.dataDir, 0);
    const auto ghostBefore = nw::readBoundedFile(ghost, 1 << 24);
    ASSERT_TRUE(ghostBefore) << "the run kept its ghost";
    const auto before = nw::prefs().entries();

    nw::Log::clear();
    replay();
    EXPECT_EQ(scene().findAny("ghostCar"), nullptr) << "no ghost is drawn in a replay";
    ASSERT_TRUE(stepUntil([&] { return endButtonsUp(); })) << "the replay's end panel pays out";
    button("button[2]").click();
    runFor(4);
    const auto during = nw::prefs().entries();
    gm().Homep();  // leaving runs the play-time count once more
    step(3);
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);

    struct Effect {
        const char* what;
        const char* key;
    };
    const Effect effects[] = {
        {"coins paid", "Coins"},
        {"the next level unlocked", "Mode0LevelsUnlocked"},
        {"play time", "GameTime"},
        {"the rate counter", "RATEUSCONTER"},
        {"the fast-finish achievement", "Achievement0Available"},
        {"the earnings achievement", "Achievement5Available"},
    };
    for (const Effect& e : effects) {
        SCOPED_TRACE(e.what);
        auto was = std::find_if(before.begin(), before.end(),
                                [&](const auto& kv) { return kv.first == e.key; });
        const int expected = was == before.end() ? -1 : std::get<int>(was->second);
        EXPECT_EQ(nw::prefs().getInt(e.key, -1), expected);
    }
    EXPECT_NE(during, before) << "the replay did pay out, into its scratch layer";
    EXPECT_EQ(nw::readBoundedFile(ghost, 1 << 24), ghostBefore) << "no ghost written";
    EXPECT_FALSE(nw::Log::contains("ad shown")) << "no ad shown";
    EXPECT_FALSE(nw::prefs().inScratch());
}

TEST_F(Replays, AReplayOfOtherContentSaysSoAndStops) {
    drive(true);
    // The level file changes between the run and its replay.
    levelTime(45);
    nw::Log::clear();
    ASSERT_TRUE(button("replayButton").click());
    step(5);
    EXPECT_TRUE(nw::Log::contains("replay stopped: it was recorded on other content"));
    EXPECT_FALSE(nw::ReplayDeck::of(engine).playing());
    EXPECT_EQ(scene().findAny("replayText")->getComponent<nw::Text>()->text,
              "This replay was recorded on other content: stopped");
    const nw::Vec3 at = car().transform().position();
    step(30);
    EXPECT_LT(nw::distance(car().transform().position(), at), 1e-4f) << "the world stands";
}

TEST_F(Replays, PauseHoldsTheWorldAndDoubleSpeedPlaysTwoFramesABeat) {
    drive(true);
    ASSERT_TRUE(button("replayButton").click());
    step(30);
    nw::ReplayDeck& deck = nw::ReplayDeck::of(engine);
    auto& replayRun = *scene().findAny("replayRun")->getComponent<game::ReplayRun>();
    nw::InputState& in = engine.input();

    // The player's keys reach the replay's controls, not the car.
    const size_t played = deck.framesPlayed();
    const long frames = engine.frameCount();
    in.queueKey(nw::Key::Space, true);
    in.queueKey(nw::Key::Space, false);
    step(20);
    EXPECT_TRUE(deck.paused);
    EXPECT_EQ(deck.framesPlayed(), played);
    EXPECT_EQ(engine.frameCount(), frames);
    in.queueKey(nw::Key::C, true);  // the camera changes while paused
    step(1);
    EXPECT_EQ(replayRun.view(), game::ReplayRun::View::Orbit);
    auto* cam = scene().findAny("replayCamera");
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_GT(nw::distance(cam->transform().position(), car().transform().position()), 5);

    in.queueKey(nw::Key::P, true);
    in.queueKey(nw::Key::F, true);
    step(1);
    EXPECT_FALSE(deck.paused);
    EXPECT_EQ(deck.speed, 2);
    const size_t at = deck.framesPlayed();
    step(10);
    EXPECT_EQ(deck.framesPlayed(), at + 20);
    EXPECT_EQ(scene().findAny("replayText")->getComponent<nw::Text>()->text,
              "REPLAY  2x  ORBIT camera");

    in.queueKey(nw::Key::Escape, true);  // to the end at once
    EXPECT_TRUE(stepUntil([&] { return !deck.playing(); }, 20));
    EXPECT_FALSE(cam->activeSelf()) << "the game's own view at the end";
}

TEST_F(Replays, TheBarsButtonsAnswerTheMouseAndAFingerButNotTheTape) {
    nw::InputState& in = engine.input();
    // Where a bar button is, in screen pixels (origin bottom-left).
    auto at = [&](int button) {
        const nw::Rect r = scene()
                               .findAny("replayBarButton[" + std::to_string(button) + "]")
                               ->getComponent<nw::UiRect>()
                               ->screenRect();
        return nw::Vec2{r.x + r.width / 2, 720 - (r.y + r.height / 2)};
    };
    // The run itself clicks where END will be: played again, that click must not end it.
    drive(true, [&](int frame) {
        if (frame == 40) {
            in.queuePointer(at(3));
            in.queueKey(nw::Key::Mouse0, true);
        }
        if (frame == 41) in.queueKey(nw::Key::Mouse0, false);
    });
    ASSERT_TRUE(button("replayButton").click());
    step(60);
    nw::ReplayDeck& deck = nw::ReplayDeck::of(engine);
    ASSERT_TRUE(deck.playing()) << "the tape's own click pressed nothing";
    EXPECT_GE(deck.framesPlayed(), 55u);
    auto& replayRun = *scene().findAny("replayRun")->getComponent<game::ReplayRun>();

    auto press = [&](nw::Vec2 p, bool down, bool finger) {
        if (finger) {
            in.queueTouch(0, p, down ? nw::TouchPhase::Began : nw::TouchPhase::Ended);
        } else {
            in.queuePointer(p);
            in.queueKey(nw::Key::Mouse0, down);
        }
        step(1);
    };
    struct Case {
        const char* what;
        int down, up;  // the buttons pressed and let go on
        bool finger;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"CAMERA, clicked", 0, 0, false,
         [&] { return replayRun.view() == game::ReplayRun::View::Orbit; }},
        {"PAUSE, tapped", 1, 1, true, [&] { return deck.paused; }},
        {"PAUSE again while paused, clicked", 1, 1, false, [&] { return !deck.paused; }},
        {"2x, pressed but let go on END: nothing", 2, 3, true, [&] { return deck.speed == 1; }},
        {"2x, tapped", 2, 2, true, [&] { return deck.speed == 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        press(at(c.down), true, c.finger);
        press(at(c.up), false, c.finger);
        EXPECT_TRUE(c.done());
        EXPECT_TRUE(deck.playing());
    }
    EXPECT_EQ(scene().findAny("replayText")->getComponent<nw::Text>()->text,
              "REPLAY  2x  ORBIT camera");
    press(at(3), true, false);
    press(at(3), false, false);
    EXPECT_TRUE(stepUntil([&] { return !deck.playing(); }, 20)) << "END plays to the end at once";
}

TEST_F(Replays, AReplayStartsFromTheTouchLayoutTheRunStartedWith) {
    engine.platform = "android";
    engine.addSystem(std::make_unique<nw::UiEventSystem>(engine));  // taps press buttons
    levelTime(12);
    nw::prefs().setInt("LevelNo", 0);
    nw::prefs().setInt("Mode", 0);
    engine.loadScene(2);
    step(1);
    nw::InputState& in = engine.input();
    // A finger at an element's centre (touches have their origin bottom-left).
    auto at = [&](const char* name) {
        const nw::Rect r = scene().findAny(name)->getComponent<nw::UiRect>()->screenRect();
        return nw::Vec2{r.x + r.width / 2, 720 - (r.y + r.height / 2)};
    };
    auto finger = [&](int id, nw::Vec2 p, nw::TouchPhase phase, int frames = 1) {
        in.queueTouch(id, p, phase);
        step(frames);
    };
    auto tap = [&](const char* name) {
        finger(0, at(name), nw::TouchPhase::Began);
        finger(0, at(name), nw::TouchPhase::Ended, 15);
    };
    ASSERT_TRUE(stepUntil([&] { return scene().findAny("touchPedals")->activeInHierarchy(); }));
    // GAS held where it starts, then moved in the layout screen and held there.
    const nw::Vec2 gas = at("gasbtn");
    finger(1, gas, nw::TouchPhase::Began, 60);
    finger(1, gas, nw::TouchPhase::Ended);
    tap("pauseButton");
    tap("touchLayoutButton");
    ASSERT_TRUE(scene().findAny("touchLayoutPanel")->activeInHierarchy());
    finger(0, at("touchStand[3]"), nw::TouchPhase::Began);
    finger(0, {640, 320}, nw::TouchPhase::Moved);
    finger(0, {640, 320}, nw::TouchPhase::Ended);
    tap("touchDone");
    tap("resumeButton");
    const nw::Vec2 moved = at("gasbtn");
    ASSERT_GT(std::abs(moved.x - gas.x) + std::abs(moved.y - gas.y), 100) << "GAS stands elsewhere";
    in.queueTouch(1, moved, nw::TouchPhase::Began);
    ASSERT_TRUE(stepUntil([&] { return endPanelUp(); }));
    const End run = end();
    in.queueTouch(1, moved, nw::TouchPhase::Ended);
    ASSERT_GT(nw::distance(run.position, nw::Vec3{}), 1) << "the fingers drove the car";
    ASSERT_TRUE(stepUntil([&] { return endButtonsUp(); }));

    const End played = replay();
    EXPECT_EQ(played.clock, run.clock);
    EXPECT_LT(nw::distance(played.position, run.position), 1e-3f)
        << "the first finger found GAS where the run started with it";
}

}  // namespace
}  // namespace objects_test
