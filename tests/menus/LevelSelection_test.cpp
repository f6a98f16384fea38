// The level list: which buttons open for each unlock value, the pop-in's applied scales in
// scaled time, its restart on every opening, and the level pick.
#include "game/menus/LevelSelection.h"

#include <gtest/gtest.h>

#include <vector>

#include "MenuFixture.h"
#include "game/progress/Keys.h"
#include "platform/core/Time.h"

namespace menus_test {
namespace {

using game::LevelSelection;
namespace keys = game::keys;

// Builds a level panel with 20 buttons and reads its pop-in back frame by frame. make() points
// list_ at the newest panel, and scaleOf(), scalesOver() and lockShown() read through it, so
// make() has to come first. popSequence() gives the scales that the timing tests expect.
class LevelList : public MenuTest {
protected:
    LevelSelection& make(bool shown = true) {
        build([&](nw::Scene& s) {
            nw::GameObject& panel = object(s, "Levelselection", nullptr, shown);
            list_ = &panel.addComponent<LevelSelection>();
            list_->vehicleSelectionPanel = object(s, "vehicleSelectionPanel", nullptr, false);
            list_->loadingPanel = object(s, "loadingPanel", nullptr, false);
            for (int i = 0; i < 20; ++i) {
                nw::GameObject& b = object(s, "levelButtons[" + std::to_string(i) + "]", &panel);
                // The number is created before the lock, which makes the lock child 1 of its
                // button, the index lockShown() reads.
                object(s, "number", &b);
                object(s, "lock", &b);
                list_->levelButtons.push_back(b.addComponent<nw::Button>());
            }
        });
        return *list_;
    }
    float scaleOf(int i) {
        nw::Vec3 s = list_->levelButtons[static_cast<size_t>(i)]->transform().localScale();
        // The pop must scale evenly, so x can stand for the whole scale once y and z are checked
        // against it.
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.y, s.z);
        return s.x;
    }
    // The scale every button has after each of the next `frames` frames (all move together).
    std::vector<float> scalesOver(int frames) {
        std::vector<float> out;
        for (int f = 0; f < frames; ++f) {
            step(1);
            for (int i = 1; i < 20; ++i) EXPECT_EQ(scaleOf(i), scaleOf(0));
            out.push_back(scaleOf(0));
        }
        return out;
    }
    static std::vector<float> popSequence() {
        // Single-precision running sums of 0.1, as the steps add them.
        std::vector<float> seq;
        float s = 0;
        // Each loop pushes before it adds: 0 to 1.1 in 12 values, then 1.2 down to 0.9 in 4, then
        // 0.8 and 0.9, which makes 18. The 1.0 left in s at the end is not pushed. The sums are
        // kept step by step because k * 0.1f can round differently, and the tests compare these
        // vectors exactly.
        for (int k = 0; k < 12; ++k, s += 0.1f) seq.push_back(s);
        for (int k = 0; k < 4; ++k, s -= 0.1f) seq.push_back(s);
        for (int k = 0; k < 2; ++k, s += 0.1f) seq.push_back(s);
        return seq;
    }
    bool lockShown(int i) {
        return list_->levelButtons[static_cast<size_t>(i)]
            ->transform()
            .child(1)
            .gameObject()
            .activeSelf();
    }

private:
    LevelSelection* list_ = nullptr;
};

TEST_F(LevelList, ButtonsOpenUpToTheUnlockValueOfTheChosenMode) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<std::string, int>> saved;
        int open;  // buttons 0 .. open-1 are playable
    };
    // The stored value is the highest open index, so the open count is one more, held to the 20
    // buttons: 5 opens 6 and 40 opens 20. A missing key counts as 0 and still opens the first
    // button.
    const Case cases[] = {
        {"empty store", {}, 1},
        {"unlock 1", {{keys::modeLevelsUnlocked(0), 1}}, 2},
        {"unlock 19", {{keys::modeLevelsUnlocked(0), 19}}, 20},
        {"unlock above the buttons", {{keys::modeLevelsUnlocked(0), 40}}, 20},
        {"mode 1 reads its own value",
         {{keys::Mode, 1}, {keys::modeLevelsUnlocked(1), 5}, {keys::modeLevelsUnlocked(0), 19}},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nw::prefs().deleteAll();
        // The store is filled before the panel is built, and no frame is stepped before the
        // checks, so the buttons must be right without waiting for an update.
        save(c.saved);
        LevelSelection& list = make();
        for (int i = 0; i < 20; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(list.levelButtons[static_cast<size_t>(i)]->interactable, i < c.open);
            EXPECT_EQ(lockShown(i), i >= c.open);
        }
    }
}

TEST_F(LevelList, PopInAppliesTheRunningSumsAndEndsAtPointNine) {
    make();
    const std::vector<float> seq = popSequence();
    ASSERT_EQ(seq.size(), 18u);
    EXPECT_EQ(scaleOf(0), 1);  // the opening frame's routine has not stepped yet
    // The first step applies 0, the 13th the peak of 1.2 and the 18th the closing 0.9.
    EXPECT_EQ(scalesOver(18), seq);
    EXPECT_FLOAT_EQ(seq.back(), 0.9f);
    EXPECT_FLOAT_EQ(seq[12], 1.2f);
    // Ends without a further step: 1.0 is never applied.
    EXPECT_EQ(scalesOver(5), std::vector<float>(5, seq.back()));
}

TEST_F(LevelList, PausedTimeFreezesThePop) {
    make();
    const std::vector<float> seq = popSequence();
    scalesOver(3);
    nw::Time::setTimeScale(0);
    // Three frames applied 0, 0.1 and 0.2, so the pause must hold seq[2]. The other 15 values then
    // follow with none skipped or repeated.
    EXPECT_EQ(scalesOver(30), std::vector<float>(30, seq[2]));
    nw::Time::setTimeScale(1);
    EXPECT_EQ(scalesOver(15), std::vector<float>(seq.begin() + 3, seq.end()));
}

TEST_F(LevelList, EveryOpeningRestartsThePopFromZero) {
    struct Case {
        const char* name;
        void (*reopen)(LevelSelection&);
    };
    const Case cases[] = {
        {"panel hidden and shown",
         [](LevelSelection& l) {
             l.gameObject().setActive(false);
             l.gameObject().setActive(true);
         }},
        {"behaviour disabled and enabled",
         [](LevelSelection& l) {
             l.setEnabled(false);
             l.setEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSelection& list = make();
        // Seven frames bring the scale to about 0.6, so a pop that went on from there instead of
        // restarting would miss the leading 0.
        scalesOver(7);
        c.reopen(list);
        c.reopen(list);                           // twice in quick succession
        EXPECT_EQ(engine.runningRoutines(), 1u);  // one pop, not one per opening
        // 20 frames cover the 18 steps of one full pop and two more on which the last scale must
        // hold.
        EXPECT_EQ(scalesOver(20), [] {
            auto seq = popSequence();
            seq.push_back(seq.back());
            seq.push_back(seq.back());
            return seq;
        }());
    }
}

TEST_F(LevelList, PickingALevelLoadsTheMissionAndBackGoesToTheGarage) {
    // The pick loads scene 2, so that scene has to be registered before SelectLevel() runs.
    registerMission();
    LevelSelection& list = make();
    list.SelectLevel(7);
    EXPECT_TRUE(list.loadingPanel->activeSelf());
    EXPECT_EQ(saved(keys::LevelNo), 7);
    EXPECT_TRUE(missionLoadedWithin(10));

    // The mission is the active scene by now, so Back() is tried on a newly built panel.
    LevelSelection& again = make();
    again.Back();
    EXPECT_TRUE(again.vehicleSelectionPanel->activeSelf());
    EXPECT_FALSE(again.gameObject().activeSelf());
}

}  // namespace
}  // namespace menus_test
