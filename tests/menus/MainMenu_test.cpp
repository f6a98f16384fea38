// The main menu: its first start on an empty store, the per-visit resets, the mode choice,
// the daily prizes by day, and the claim event reaching the menu only while it is enabled.
#include "game/menus/MainMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "MenuFixture.h"
#include "game/progress/Keys.h"
#include "game/progress/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/packages/DailyRewardCalendar.h"
#include "platform/system/Links.h"
#include "scenes/SceneAudio.h"

namespace menus_test {
namespace {

using game::MainMenu;
namespace keys = game::keys;

// Builds a menu scene with a sound manager, the panels the menu switches between and a prize
// calendar whose date is a plain number. menu(), calendar() and lockIcon() go through pointers
// that make() sets, so make() has to run first, and a further call moves them to the new scene. A
// test changes the date by writing today_.
class MainMenuTest : public MenuTest {
protected:
    // The menu with every panel it moves between; the coin-hunt button has its lock icon.
    MainMenu& make() {
        build([&](nw::Scene& s) {
            // clicks() and the prize test read SoundManager::instance, so the scene needs a sound
            // manager of its own.
            scenes::addSoundManager(s);
            nw::GameObject& root = object(s, "MainMenu");
            MainMenu& m = root.addComponent<MainMenu>();
            menu_ = &m;
            // Pairs each object name with the member it fills, so a new panel needs just one more
            // row here.
            for (auto [name, field] :
                 std::initializer_list<std::pair<const char*, nw::Ref<nw::GameObject> MainMenu::*>>{
                     {"Dino", &MainMenu::Dino},
                     {"Car", &MainMenu::Car},
                     {"privacypolicy", &MainMenu::privacypolicy},
                     {"dailyrewardp", &MainMenu::dailyrewardp},
                     {"mainPanel", &MainMenu::mainPanel},
                     {"vehicleSelectionPanel", &MainMenu::vehicleSelectionPanel},
                     {"Levelselection", &MainMenu::Levelselection},
                     {"Loading", &MainMenu::Loading},
                     {"adspanel", &MainMenu::adspanel},
                     {"modePanel", &MainMenu::modePanel},
                     {"storePanel", &MainMenu::storePanel},
                     {"settingsPanel", &MainMenu::settingsPanel}}) {
                // Only the main panel and the car start visible. The other panels start hidden, so
                // a test that finds one active knows that the menu opened it.
                const bool shown = std::string(name) == "mainPanel" || std::string(name) == "Car";
                m.*field = object(s, name, nullptr, shown);
            }
            // The four labels are separate fields whose names differ only in a capital letter or a
            // digit. The first-start test checks each of them.
            m.coinsText = part<nw::Text>(s, "coinsText");
            m.coinsText1 = part<nw::Text>(s, "coinsText1");
            m.coinstext1 = part<nw::Text>(s, "coinstext1");
            m.coinstext2 = part<nw::Text>(s, "coinstext2");
            nw::GameObject& hunt = object(s, "coinsMode");
            m.coinsMode = hunt.addComponent<nw::Button>();
            // The lock is the button's only child, which is why lockIcon() takes child 0. It
            // starts hidden, so a visible lock was switched on by the menu.
            object(s, "lock", &hunt, false);
            calendar_ = &part<nw::DailyRewardCalendar>(s, "calendar");
            // The clock reads today_ through this on each call, so a test can move the date
            // without rebuilding the scene.
            calendar_->clock = [this] { return today_; };
        });
        return *menu_;
    }
    MainMenu& menu() { return *menu_; }
    nw::DailyRewardCalendar& calendar() { return *calendar_; }
    nw::GameObject& lockIcon() { return menu().coinsMode->transform().child(0).gameObject(); }
    // Counts one-shot sounds of any clip on the effects source, so callers compare the count
    // before and after a press.
    int clicks() { return game::SoundManager::instance->soundsAudioSource->oneShotCount; }

    int64_t today_ = 1000;

private:
    MainMenu* menu_ = nullptr;
    nw::DailyRewardCalendar* calendar_ = nullptr;
};

TEST_F(MainMenuTest, FirstStartOnAnEmptyStore) {
    // These flags are set to 1, and the time scale and volume below moved off 1, before the menu
    // is built. Otherwise the resets checked later could pass without the menu doing anything.
    save({{keys::watchad, 1},
          {keys::watchadvehicle, 1},
          {keys::doublereward, 1},
          {keys::WatchADtoContiou, 1},
          {keys::gameplay, 1}});
    nw::Time::setTimeScale(0.5f);
    nw::AudioListener::setVolume(0.3f);
    MainMenu& m = make();
    step(2);
    EXPECT_TRUE(nw::prefs().hasKey(keys::Sound));
    EXPECT_EQ(saved(keys::Sound), 1);
    EXPECT_FLOAT_EQ(nw::AudioListener::volume(), 1);
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 1);
    EXPECT_FALSE(m.coinsMode->interactable);
    EXPECT_TRUE(lockIcon().activeSelf());
    for (const auto* label : {&m.coinsText, &m.coinsText1, &m.coinstext1, &m.coinstext2})
        EXPECT_EQ((*label)->text, "0");
    EXPECT_TRUE(m.privacypolicy->activeSelf());
    EXPECT_TRUE(m.Dino->activeSelf());
    EXPECT_EQ(saved(keys::Sceneno), 1);
    // The fallback of -1 tells a flag that was written as 0 from one that was merely removed.
    for (const char* k : {keys::watchad, keys::watchadvehicle, keys::doublereward,
                          keys::WatchADtoContiou, keys::gameplay})
        EXPECT_EQ(saved(k, -1), 0) << k;
    const nw::Vec3 car = m.Car->transform().position();
    EXPECT_FLOAT_EQ(car.x, 3.33f);
    EXPECT_FLOAT_EQ(car.y, 1.2f);
    EXPECT_FLOAT_EQ(car.z, 1.6f);
    // The engine may report the angle as 349.78 instead of -10.22. deltaAngle measures round the
    // circle, so both count as equal.
    EXPECT_NEAR(nw::Mathf::deltaAngle(m.Car->transform().eulerAngles().y, -10.22f), 0, 1e-3);
}

TEST_F(MainMenuTest, StoredSoundSetsTheListenerAndUnlocksShowAtStart) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<std::string, int>> saved;
        float volume;
        bool huntOpen;
        bool privacyShown;
    };
    // The second case leaves out the privacy key, so the notice must show. The first has it set
    // and no CoinsMode key, so the notice stays hidden and the coin hunt stays locked.
    const Case cases[] = {
        {"sound off, accepted", {{keys::Sound, 0}, {keys::PRIVACYPOLICEY, 1}}, 0, false, false},
        {"sound on, coin hunt", {{keys::Sound, 1}, {keys::CoinsMode, 1}}, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nw::prefs().deleteAll();
        save(c.saved);
        MainMenu& m = make();
        step(1);
        EXPECT_FLOAT_EQ(nw::AudioListener::volume(), c.volume);
        EXPECT_EQ(m.coinsMode->interactable, c.huntOpen);
        EXPECT_EQ(lockIcon().activeSelf(), !c.huntOpen);
        EXPECT_EQ(m.privacypolicy->activeSelf(), c.privacyShown);
    }
}

TEST_F(MainMenuTest, SelectModeStoresTheModeAndGoesOn) {
    struct Case {
        int mode;
        bool toLevelList;  // else straight to the mission behind the loading overlay
    };
    registerMission();
    // Mode 0 opens the level list, while 1 and 2 go straight to the mission. Only mode 2 also sets
    // CoinsMode, and none of the three writes a level number.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        SCOPED_TRACE(c.mode);
        nw::prefs().deleteAll();
        MainMenu& m = make();
        step(1);
        // The mode panel starts hidden, so it is opened here to make its closing by SelectMode()
        // visible.
        m.modePanel->setActive(true);
        m.SelectMode(c.mode);
        // Mode 0 is a real choice, so the fallback is -1: a mode that was not stored cannot pass
        // for 0.
        EXPECT_EQ(saved(keys::Mode, -1), c.mode);
        EXPECT_FALSE(m.modePanel->activeSelf());
        EXPECT_EQ(m.Levelselection->activeSelf(), c.toLevelList);
        EXPECT_EQ(m.Loading->activeSelf(), !c.toLevelList);
        EXPECT_EQ(m.adspanel->activeSelf(), !c.toLevelList);
        EXPECT_EQ(saved(keys::CoinsMode), c.mode == 2 ? 1 : 0);
        EXPECT_EQ(nw::prefs().hasKey(keys::LevelNo), false);
        // For mode 0 this steps all ten frames and expects the mission to stay unloaded. For the
        // others it stops at the first frame on which scene 2 is active.
        EXPECT_EQ(missionLoadedWithin(10), !c.toLevelList);
    }
    EXPECT_TRUE(nw::Log::contains("CoinsMode 1"));
}

TEST_F(MainMenuTest, DailyPrizesByDay) {
    struct Case {
        int day;
        int coins;                           // added to the balance
        std::map<std::string, int> written;  // keys the prize sets
    };
    std::map<std::string, int> allVehicles;
    for (int n = 0; n < 24; ++n) allVehicles[keys::vehicle(n)] = 1;
    // Days 1, 3, 5 and 7 pay coins, and days 2, 4, 6 and 7 write keys. Day 7 does both, and its
    // unlock value of 19 is the one that opens all 20 level buttons. Days 0, 8 and -1 lie outside
    // the cycle and must give nothing.
    const Case cases[] = {
        {1, 5000, {}},
        {2, 0, {{keys::vehicle(3), 1}}},
        {3, 10000, {}},
        {4, 0, {{keys::CoinsMode, 1}}},
        {5, 40000, {}},
        {6, 0, allVehicles},
        {7, 100000, {{keys::modeLevelsUnlocked(0), 19}}},
        {0, 0, {}},
        {8, 0, {}},
        {-1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        nw::prefs().deleteAll();
        // A balance of 700 shows that coins are added and not overwritten: day 1 must end at 5700.
        // Vehicle 0 is owned beforehand, which matters to the entry count below.
        save({{keys::Coins, 700}, {keys::vehicle(0), 1}});
        MainMenu& m = make();
        step(1);
        // Taken after the first frame, so that keys the menu writes as it starts are not counted
        // as part of the prize.
        const auto before = nw::prefs().entries();
        const nw::AudioSource& fx = *game::SoundManager::instance->soundsAudioSource;
        const int played = fx.oneShotCount;
        // Calls the handler directly, without the calendar, so that days outside 1 to 7 can be
        // tried too.
        m.OnClaimPrizeDailyRewards(c.day);
        const bool prize = c.day >= 1 && c.day <= 7;
        EXPECT_EQ(fx.oneShotCount - played, prize ? 1 : 0);
        if (prize) {
            // The count alone would accept a click sound, so the clip of the newest voice is
            // checked as well.
            EXPECT_EQ(fx.voices().back().clip, game::SoundManager::instance->claimClip);
        }
        EXPECT_EQ(saved(keys::Coins), 700 + c.coins);
        EXPECT_EQ(m.coinsText->text, std::to_string(700 + c.coins));  // at once, not next frame
        for (const auto& [k, v] : c.written) EXPECT_EQ(saved(k, -1), v) << k;
        // Nothing else changes.
        size_t expected = before.size() + c.written.size() - (c.written.count(keys::vehicle(0)));
        // Day 6 writes 24 vehicle keys, but vehicle 0 was already stored, so the store grows by
        // 23. On the other days it grows by the number of keys written, which is 0 for a prize of
        // coins alone.
        EXPECT_EQ(nw::prefs().entries().size(), expected);
        EXPECT_EQ(m.coinsMode->interactable, c.day == 4);
        EXPECT_EQ(lockIcon().activeSelf(), c.day != 4);
    }
}

TEST_F(MainMenuTest, ASecondCycleOfDaySevenPaysAgain) {
    // Here the prizes come through the calendar's event, so this covers the path from claim() to
    // the balance and not just the handler.
    MainMenu& m = make();
    step(1);
    for (int64_t d = 0; d < 14; ++d) {
        today_ = 1000 + d;
        // The dates run from 1000 to 1013 without a gap, so the streak holds and the eighth claim
        // (d = 7) is day 1 again.
        ASSERT_EQ(calendar().claim(), static_cast<int>(d % 7) + 1);
    }
    // Each cycle pays 155000, so two pay 310000. The level unlock is set and not added up, so it
    // stays at 19 after the second day 7.
    EXPECT_EQ(saved(keys::Coins), 2 * (5000 + 10000 + 40000 + 100000));
    EXPECT_EQ(saved(keys::modeLevelsUnlocked(0)), 19);
    EXPECT_EQ(m.shownCoins(), saved(keys::Coins));
}

TEST_F(MainMenuTest, AClaimWhileTheMenuIsDisabledIsNotGranted) {
    MainMenu& m = make();
    step(1);
    // The test compares against this count and not a fixed number, so other subscribers to the
    // event do not matter.
    const size_t listening = nw::DailyRewardCalendar::subscriberCount();
    m.gameObject().setActive(false);
    EXPECT_EQ(nw::DailyRewardCalendar::subscriberCount(), listening - 1);
    // The calendar still grants day 1 and moves its streak on, but with the menu not listening its
    // 5000 coins are paid to nobody.
    EXPECT_EQ(calendar().claim(), 1);
    EXPECT_EQ(saved(keys::Coins), 0);

    m.gameObject().setActive(true);
    EXPECT_EQ(nw::DailyRewardCalendar::subscriberCount(), listening);
    // The date has to move on, because a second claim on the same day returns 0 and raises no
    // event.
    today_ += 1;
    EXPECT_EQ(calendar().claim(), 2);
    EXPECT_EQ(saved(keys::vehicle(3)), 1);

    m.setEnabled(false);  // disabling the behaviour alone also leaves the event
    today_ += 1;
    calendar().claim();
    // Still 0: the 10000 of day 3 were not paid, and the 5000 missed on day 1 were not made up
    // when the menu came back.
    EXPECT_EQ(saved(keys::Coins), 0);
}

TEST_F(MainMenuTest, PanelMovesAndWhichPressesClick) {
    struct Case {
        const char* name;
        std::function<void(MainMenu&)> press;
        bool clicks;
        std::function<bool(MainMenu&)> after;
    };
    // Each row gives a press, whether it plays a sound and what must hold right after it. The
    // daily reward button is the one row that stays silent. BackFromMenu leads to the garage,
    // while BackFromMode leads to the main panel.
    const Case cases[] = {
        {"Play", &MainMenu::Play, true,
         [](MainMenu& m) {
             return m.vehicleSelectionPanel->activeSelf() && !m.Dino->activeSelf() &&
                    !m.mainPanel->activeSelf();
         }},
        {"BackFromMenu", &MainMenu::BackFromMenu, true,
         [](MainMenu& m) {
             return m.vehicleSelectionPanel->activeSelf() && !m.modePanel->activeSelf();
         }},
        {"BackFromMode", &MainMenu::BackFromMode, true,
         [](MainMenu& m) { return m.mainPanel->activeSelf() && !m.modePanel->activeSelf(); }},
        {"OpenSettings", &MainMenu::OpenSettings, true,
         [](MainMenu& m) { return m.settingsPanel->activeSelf(); }},
        {"OpenStore", &MainMenu::OpenStore, true,
         [](MainMenu& m) { return m.storePanel->activeSelf(); }},
        {"dailyreward", &MainMenu::dailyreward, false,
         [](MainMenu& m) { return m.dailyrewardp->activeSelf(); }},
        {"privacypolicyaccept", &MainMenu::privacypolicyaccept, true,
         [this](MainMenu& m) {
             return !m.privacypolicy->activeSelf() && saved(keys::PRIVACYPOLICEY) == 1;
         }},
        {"RateUs", &MainMenu::RateUs, true,
         [](MainMenu&) {
             // The link is checked through the log line that opening it leaves behind.
             return nw::Log::contains("open url: market://details?id=" +
                                      nw::applicationIdentifier());
         }},
        {"EXIT", &MainMenu::EXIT, true, [this](MainMenu&) { return engine.quitRequested; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nw::prefs().deleteAll();
        MainMenu& m = make();
        step(1);
        // Opened for each row, because both Back presses are expected to close it and it starts
        // hidden.
        m.modePanel->setActive(true);
        const int before = clicks();
        c.press(m);
        EXPECT_EQ(clicks() - before, c.clicks ? 1 : 0);
        // No frame is stepped after the press, so the panels, the store and the quit flag must
        // change within the call itself.
        EXPECT_TRUE(c.after(m));
    }
}

}  // namespace
}  // namespace menus_test
