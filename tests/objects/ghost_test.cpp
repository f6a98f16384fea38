// The ghost car over whole missions: a successful run is kept as the level's ghost, the
// next run of the same drive is shadowed by it within a centimetre and a degree and level
// with it at every checkpoint, a slower run keeps the faster ghost and shows how far
// behind it is, and a bad ghost file is logged once, ignored and replaced.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/replay/GhostRun.h"
#include "objects/MissionObjectsFixture.h"
#include "objects/StraightLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/CarPhysics.h"
#include "platform/replay/GhostTrack.h"
#include "platform/system/FileIo.h"

namespace objects_test {
namespace {

using nlohmann::json;

class Ghost : public MissionObjects {
protected:
    Ghost() {
        json checkpoints = json::array();
        for (float z : {30, 60, 90})
            checkpoints.push_back({{"type", "checkpoint"}, {"at", {0, 0, z}}});
        engine.contentDir = straightLevelContent(dataPath() / "tables", checkpoints, 3);
    }

    std::string ghostFile() { return game::GhostRun::ghostPath(engine.dataDir, 0); }
    game::GhostRun& ghostRun() {
        return *scene().findAny("ghostRun")->getComponent<game::GhostRun>();
    }
    nw::GameObject& gap() { return *scene().findAny("ghostGap"); }

    // Straight ahead at `throttle` until the mission ends; `each` runs every frame.
    void run(float throttle, const std::function<void()>& each = {}) {
        // Every run starts at the same phase of the fixed steps (5 of them to 6 frames), so
        // the same drive is the same to the centimetre.
        while (engine.frameCount() % 6 != 0) step(1);
        mission({{"LevelNo", 0}, {"Mode", 0}});
        auto& car = *this->car().getComponent<nw::CarPhysics>();
        car.externalInput = true;
        for (int i = 0; i < 60 * 40 && !succeeded() && !failed(); ++i) {
            car.throttleInput = throttle;
            step(1);
            if (each) each();
        }
        ASSERT_TRUE(succeeded());
        step(2);
    }
};

TEST_F(Ghost, TheNextRunIsShadowedByTheLastAndLevelWithItAtEveryCheckpoint) {
    run(1);
    ASSERT_TRUE(std::filesystem::exists(ghostFile()));
    auto bytes = nw::readBoundedFile(ghostFile(), 1 << 24);
    auto kept = nw::decodeGhost(*bytes);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->level, "career 1");
    EXPECT_EQ(kept->splits.size(), 3u);
    EXPECT_NEAR(kept->samples.size(), kept->runTime * 30, 2);

    int frames = 0;
    std::vector<std::string> gaps;  // each text the gap read-out came up with
    bool shown = false;
    run(1, [&] {
        nw::Transform* ghost = ghostRun().ghostCar();
        ASSERT_NE(ghost, nullptr);
        const std::string& text = gap().getComponent<nw::Text>()->text;
        if (gap().activeSelf() && (!shown || gaps.back() != text)) gaps.push_back(text);
        shown = gap().activeSelf();
        // At each of the ghost's samples (every other frame here) it is where the car is.
        float ticks = ghostRun().elapsed() * nw::GhostTrack::kSampleRate;
        if (gm().missionEnded() || std::abs(ticks - std::round(ticks)) > 1e-3f) return;
        EXPECT_LT(nw::distance(ghost->position(), car().transform().position()), 0.01f);
        EXPECT_LT(nw::angle(ghost->rotation(), car().transform().rotation()), 1.0f);
        ++frames;
    });
    EXPECT_GT(frames, 120);
    EXPECT_EQ(gaps, std::vector<std::string>(gaps.size(), "0.0 s"));
    EXPECT_FALSE(gaps.empty()) << "the checkpoints and the end show the gap";
}

TEST_F(Ghost, ASlowerRunShowsItIsBehindAndKeepsTheFasterGhost) {
    run(1);
    float best = nw::decodeGhost(*nw::readBoundedFile(ghostFile(), 1 << 24))->runTime;
    run(0.55f);
    EXPECT_TRUE(gap().activeSelf()) << "the end shows the gap";
    const std::string shown = gap().getComponent<nw::Text>()->text;
    EXPECT_EQ(shown.front(), '+') << shown;
    EXPECT_EQ(gap().getComponent<nw::Text>()->color, game::GhostRun::gapColor(1));
    EXPECT_FLOAT_EQ(nw::decodeGhost(*nw::readBoundedFile(ghostFile(), 1 << 24))->runTime, best);
}

TEST_F(Ghost, ABadGhostFileIsLoggedOnceIgnoredAndReplaced) {
    std::filesystem::create_directories(std::filesystem::path(ghostFile()).parent_path());
    nw::GhostTrack foreign;
    foreign.level = "career 7";
    foreign.samples.resize(3);
    struct Case {
        const char* name;
        std::string bytes;
        const char* line;
    };
    const Case cases[] = {
        {"garbage", "not a ghost at all", "ghost career 1: not a ghost file; ignored"},
        {"cut short", nw::encodeGhost(foreign).substr(0, 40), "ghost career 1: truncated; ignored"},
        {"another level", nw::encodeGhost(foreign), "ghost career 1: for another level; ignored"},
        {"other content", "", "ghost career 1: out of date; ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = c.bytes;
        if (bytes.empty()) {  // a good ghost of this level, driven on other content
            nw::GhostTrack stale;
            stale.level = "career 1";
            stale.contentVersion = 42;
            stale.runTime = 0.5f;
            stale.samples.resize(30);
            bytes = nw::encodeGhost(stale);
        }
        std::ofstream(ghostFile(), std::ios::binary) << bytes;
        nw::Log::clear();
        run(1);
        int lines = 0;
        for (const auto& l : nw::Log::lines()) lines += l.text.rfind(c.line, 0) == 0 ? 1 : 0;
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(ghostRun().ghostCar(), nullptr);
        auto kept = nw::decodeGhost(*nw::readBoundedFile(ghostFile(), 1 << 24));
        ASSERT_TRUE(kept) << "the run replaced it";
        EXPECT_GT(kept->runTime, 1);
    }
}

TEST(GhostGap, ReadsAheadInGreenAndBehindInRed) {
    struct Case {
        float behind;
        const char* label;
        int sign;
    };
    const Case cases[] = {{-0.8f, "-0.8 s", -1},
                          {1.24f, "+1.2 s", 1},
                          {0.04f, "0.0 s", 0},
                          {-0.06f, "-0.1 s", -1},
                          {62.5f, "+62.5 s", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(game::GhostRun::gapLabel(c.behind), c.label);
        nw::Color col = game::GhostRun::gapColor(c.behind);
        EXPECT_EQ(col.g > col.r, c.sign < 0);
        EXPECT_EQ(col.r > col.g, c.sign > 0);
    }
}

}  // namespace
}  // namespace objects_test
