// The prize calendar over injected dates: one claim a day, the streak, starting over after
// day 7 or a missed day, the clock going back, bad saved days; its event and its panel.
#include "platform/packages/DailyRewardCalendar.h"

#include <gtest/gtest.h>

#include <vector>

#include "MenuFixture.h"
#include "platform/core/Log.h"

namespace menus_test {
namespace {

using nw::DailyRewardCalendar;

class Calendar : public MenuTest {
protected:
    DailyRewardCalendar& make() {
        DailyRewardCalendar* c = nullptr;
        build([&](nw::Scene& s) {
            c = &part<DailyRewardCalendar>(s, "calendar");
            for (int i = 0; i < 7; ++i)
                c->days.push_back(part<nw::Image>(s, "days[" + std::to_string(i) + "]"));
            c->status = part<nw::Text>(s, "status");
            c->claimButton = part<nw::Button>(s, "claimButton");
            c->claimButton->addListener([c] { c->Claim(); });  // as the screen loader binds it
            c->clock = [this] { return today; };
        });
        return *c;
    }
    int64_t today = 20000;
};

TEST_F(Calendar, ClaimsOverInjectedDates) {
    struct Claim {
        int64_t date;
        int day;  // what claim() gives; 0: nothing to claim
    };
    struct Case {
        const char* name;
        std::vector<Claim> claims;
    };
    const Case cases[] = {
        {"same day twice", {{100, 1}, {100, 0}}},
        {"next days", {{100, 1}, {101, 2}, {102, 3}}},
        {"a missed day starts over", {{100, 1}, {101, 2}, {103, 1}, {104, 2}}},
        {"after day 7 starts over",
         {{100, 1},
          {101, 2},
          {102, 3},
          {103, 4},
          {104, 5},
          {105, 6},
          {106, 7},
          {107, 1},
          {108, 2}}},
        {"clock going back grants nothing already claimed",
         {{100, 1}, {101, 2}, {99, 0}, {100, 0}, {101, 0}, {102, 3}}},
        {"clock going back far, then on past the last claim",
         {{500, 1}, {10, 0}, {499, 0}, {501, 2}}},
    };
    DailyRewardCalendar& cal = make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nw::prefs().deleteAll();
        for (const Claim& k : c.claims) {
            SCOPED_TRACE(k.date);
            today = k.date;
            EXPECT_EQ(cal.claimableDay(), k.day);
            EXPECT_EQ(cal.claim(), k.day);
            EXPECT_EQ(cal.claimableDay(), 0);  // never two claims on one date
        }
    }
}

TEST_F(Calendar, ProgressIsSavedAndABadSavedDayStartsOver) {
    DailyRewardCalendar& cal = make();
    today = 300;
    cal.claim();
    today = 301;
    cal.claim();
    EXPECT_EQ(saved(DailyRewardCalendar::kDayKey), 2);
    EXPECT_EQ(saved(DailyRewardCalendar::kLastClaimKey), 301);

    save({{DailyRewardCalendar::kDayKey, 12}});
    today = 302;
    EXPECT_EQ(cal.claim(), 1);
    EXPECT_TRUE(nw::Log::contains("saved day 12 is not 1 to 7", nw::LogLevel::Error));
}

TEST_F(Calendar, TheEventReachesEachSubscriberOncePerClaim) {
    DailyRewardCalendar& cal = make();
    std::vector<int> a, b;
    auto ta = DailyRewardCalendar::subscribe([&](int day) { a.push_back(day); });
    DailyRewardCalendar::Token tb = 0;
    // b leaves during its first event; a must still get every claim.
    tb = DailyRewardCalendar::subscribe([&](int day) {
        b.push_back(day);
        DailyRewardCalendar::unsubscribe(tb);
    });
    today = 10;
    cal.claim();
    cal.claim();  // same day: no event
    today = 11;
    cal.claim();
    DailyRewardCalendar::unsubscribe(ta);
    today = 12;
    cal.claim();
    EXPECT_EQ(a, (std::vector<int>{1, 2}));
    EXPECT_EQ(b, (std::vector<int>{1}));
}

TEST_F(Calendar, PanelShowsTheStreakAndOffersTheButtonOnlyWhenAClaimWaits) {
    today = 50;
    DailyRewardCalendar& cal = make();
    step(1);
    EXPECT_TRUE(cal.claimButton->interactable);
    EXPECT_EQ(cal.days[0]->color, cal.todayColor);
    EXPECT_EQ(cal.days[1]->color, cal.aheadColor);

    ASSERT_TRUE(cal.claimButton->click());
    cal.Claim();  // a second press the same day claims nothing
    EXPECT_EQ(saved(DailyRewardCalendar::kDayKey), 1);
    EXPECT_FALSE(cal.claimButton->interactable);
    EXPECT_EQ(cal.days[0]->color, cal.claimedColor);
    EXPECT_EQ(cal.status->text, "Come back tomorrow");

    today = 51;  // midnight passes with the panel open
    step(1);
    EXPECT_TRUE(cal.claimButton->interactable);
    EXPECT_EQ(cal.days[0]->color, cal.claimedColor);
    EXPECT_EQ(cal.days[1]->color, cal.todayColor);
    EXPECT_EQ(cal.status->text, "Claim your day 2 prize");
}

TEST(CalendarClock, LocalDateIsDaysSinceEpoch) {
    // 2020-01-01 is day 18262; any run of these tests is later than that.
    EXPECT_GT(nw::localCalendarDay(), 18262);
    EXPECT_LT(nw::localCalendarDay(), 18262 + 365 * 200);
}

}  // namespace
}  // namespace menus_test
