// The achievements panel: each row's look for every pair of saved flags, the badge, and a
// claim paying the row's reward into the balance the main menu shows.
#include "game/menus/AchievementsManager.h"

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "game/menus/MainMenu.h"
#include "game/progress/Keys.h"
#include "game/progress/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "scenes/SceneAudio.h"

namespace menus_test {
namespace {

using game::AchievementsManager;
namespace keys = game::keys;

// Builds a panel with a sound manager and a main menu, so that a claim can be followed from the
// saved flags to the row, the balance, the coin text and the sound. Tests save their flags first
// and then call make, because the rows are checked straight after the build. The scene objects are
// reached through plain pointers that make fills in, so make has to run before menu().
class AchievementsPanel : public MenuTest {
protected:
    AchievementsManager& make(int rows = 7) {
        build([&](nw::Scene& s) {
            scenes::addSoundManager(s);
            nw::GameObject& panel = object(s, "achievementsPanel");
            AchievementsManager& a = panel.addComponent<AchievementsManager>();
            manager_ = &a;
            for (int n = 0; n < rows; ++n) {
                nw::GameObject& row = object(s, "achievements[" + std::to_string(n) + "]", &panel);
                // The parts start in mixed states: even rows have button and tick on, odd rows the
                // claimed image. A panel that only switched things on, or left them alone, would
                // fail whichever flags were saved.
                a.achievements.push_back({object(s, "claimButton", &row, n % 2 == 0),
                                          object(s, "claimedImage", &row, n % 2 == 1),
                                          object(s, "tick", &row, n % 2 == 0), 0});
                // Rewards differ by row, so paying the wrong row shows up in the balance: row 0
                // pays 1000 and row 5 pays 6000.
                a.rewards.push_back(1000 * (n + 1));
            }
            a.notification = object(s, "notification", &panel);
            menu_ = &part<game::MainMenu>(s, "MainMenu");
            menu_->coinsText = part<nw::Text>(s, "coinsText");
        });
        return *manager_;
    }
    game::MainMenu& menu() { return *menu_; }

private:
    // Not owned. Both pointers are null until make has run.
    AchievementsManager* manager_ = nullptr;
    game::MainMenu* menu_ = nullptr;
};

TEST_F(AchievementsPanel, RowsShowEveryPairOfFlags) {
    struct Case {
        int claimed, available;
        bool button, tick, claimedImage;
    };
    const Case cases[] = {
        {0, 0, false, false, false},
        {0, 1, true, false, false},
        {1, 0, false, true, true},
        {1, 1, false, true, true},  // claimed wins over a stale "Available"
    };
    // Row n takes the flags of case n, so one panel of four rows covers the whole table.
    for (int n = 0; n < 4; ++n)
        save({{keys::achievementClaimed(n), cases[n].claimed},
              {keys::achievementAvailable(n), cases[n].available}});
    AchievementsManager& a = make(4);
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        const game::Achievements& row = a.achievements[static_cast<size_t>(n)];
        EXPECT_EQ(row.claimButton->activeSelf(), cases[n].button);
        EXPECT_EQ(row.tick->activeSelf(), cases[n].tick);
        EXPECT_EQ(row.claimedImage->activeSelf(), cases[n].claimedImage);
    }
    EXPECT_TRUE(a.notification->activeSelf());  // row 1 waits to be claimed
}

TEST_F(AchievementsPanel, FreshInstallShowsNothingToClaim) {
    AchievementsManager& a = make();
    // With nothing saved both flags have to read as off, and parts that were built active have to
    // be switched off.
    for (const auto& row : a.achievements) {
        EXPECT_FALSE(row.claimButton->activeSelf());
        EXPECT_FALSE(row.tick->activeSelf());
        EXPECT_FALSE(row.claimedImage->activeSelf());
    }
    EXPECT_FALSE(a.notification->activeSelf());
}

TEST_F(AchievementsPanel, AClaimPaysTheRowsRewardAndHidesTheBadgeUntilReopened) {
    // Two rows are claimable, so the claim on row 5 leaves row 2 to show what the badge does with
    // rewards still waiting.
    save({{keys::Coins, 50},
          {keys::achievementAvailable(2), 1},
          {keys::achievementAvailable(5), 1}});
    AchievementsManager& a = make();
    step(1);
    ASSERT_TRUE(a.notification->activeSelf());
    a.ClaimAchievement(5);
    EXPECT_EQ(saved(keys::achievementClaimed(5)), 1);
    EXPECT_EQ(saved(keys::achievementAvailable(5)), 0);
    EXPECT_EQ(saved(keys::Coins), 50 + 6000);  // row 5's reward from the rewards list
    EXPECT_EQ(menu().coinsText->text, "6050");
    const game::Achievements& row = a.achievements[5];
    EXPECT_FALSE(row.claimButton->activeSelf());
    EXPECT_TRUE(row.tick->activeSelf() && row.claimedImage->activeSelf());
    EXPECT_FALSE(a.notification->activeSelf());  // although row 2 is still claimable
    const game::SoundManager& sounds = *game::SoundManager::instance;
    // The newest voice on the effects source has to be the claim sound, so this must be read
    // before anything else plays.
    EXPECT_EQ(sounds.soundsAudioSource->voices().back().clip, sounds.claimClip);

    // Closing and reopening makes the panel look at the saved flags again: the badge returns for
    // row 2, while row 5 stays claimed.
    a.gameObject().setActive(false);
    a.gameObject().setActive(true);
    EXPECT_TRUE(a.notification->activeSelf());
    EXPECT_TRUE(a.achievements[2].claimButton->activeSelf());
    EXPECT_TRUE(a.achievements[5].tick->activeSelf());

    // Taken before the bad claim, so that the comparison below shows no new sound. The panel has 7
    // rows, 0 to 6, so 9 is out of range.
    const int played = sounds.soundsAudioSource->oneShotCount;
    a.ClaimAchievement(9);  // no such row: logged, nothing paid, nothing heard
    EXPECT_EQ(saved(keys::Coins), 6050);
    EXPECT_EQ(sounds.soundsAudioSource->oneShotCount, played);
}

}  // namespace
}  // namespace menus_test
