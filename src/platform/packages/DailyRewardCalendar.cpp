// The prize calendar's day rule, its saved progress, the claim event and its panel.
#include "platform/packages/DailyRewardCalendar.h"

#include <ctime>
#include <map>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace nw {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. For 1970-01-01, y becomes 1969,
    // era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down to their
    // 400-year era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Tokens count up from 1 and are not reused, so a stale token cannot remove a later handler. The
// map's order makes handlers run in order of subscription.
struct Handlers {
    std::map<DailyRewardCalendar::Token, DailyRewardCalendar::ClaimHandler> byToken;
    DailyRewardCalendar::Token next = 1;
};

Handlers& handlers() {
    static Handlers h;
    return h;
}

bool validDay(int day) {
    return day >= 1 && day <= DailyRewardCalendar::kDays;
}

}  // namespace

int64_t localCalendarDay() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return daysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                         static_cast<unsigned>(local.tm_mday));
}

DailyRewardCalendar::Token DailyRewardCalendar::subscribe(ClaimHandler handler) {
    Handlers& h = handlers();
    Token t = h.next++;
    h.byToken.emplace(t, std::move(handler));
    return t;
}

void DailyRewardCalendar::unsubscribe(Token token) {
    handlers().byToken.erase(token);
}

size_t DailyRewardCalendar::subscriberCount() {
    return handlers().byToken.size();
}

int64_t DailyRewardCalendar::today() const {
    return clock ? clock() : localCalendarDay();
}

// If day 3 was claimed on date 100, date 101 gives 4, date 102 gives 1, and date 100 or earlier
// gives 0. After day 7, the next date gives 1.
int DailyRewardCalendar::claimableDay() const {
    const PrefStore& prefs = Engine::current().prefs();
    if (!prefs.hasKey(kLastClaimKey)) return 1;
    const int64_t last = prefs.getInt(kLastClaimKey);
    const int64_t now = today();
    if (now <= last) return 0;  // claimed today, or the clock went back before that claim
    const int lastDay = prefs.getInt(kDayKey);
    if (now == last + 1 && validDay(lastDay) && lastDay < kDays) return lastDay + 1;
    return 1;
}

int DailyRewardCalendar::claim() {
    const int day = claimableDay();
    if (day == 0) return 0;
    PrefStore& prefs = Engine::current().prefs();
    // Checked before setInt overwrites the bad value; hasKey keeps a first claim, which has no
    // saved day, from being logged as an error.
    if (prefs.hasKey(kDayKey) && !validDay(prefs.getInt(kDayKey)))
        Log::error("daily reward: saved day " + std::to_string(prefs.getInt(kDayKey)) +
                   " is not 1 to 7; the calendar starts over at day 1");
    prefs.setInt(kDayKey, day);
    prefs.setInt(kLastClaimKey, static_cast<int>(today()));
    // The panel is worked out from the saved keys, so it is redrawn only after both are written.
    refreshPanel();
    // A copy: handlers may subscribe or unsubscribe while the event runs.
    const auto current = handlers().byToken;
    // The count test skips a handler that an earlier one has just unsubscribed, and one added
    // during the event waits for the next claim. Empty handlers are skipped because calling an
    // empty std::function throws.
    for (const auto& [token, handler] : current)
        if (handlers().byToken.count(token) && handler) handler(day);
    return day;
}

void DailyRewardCalendar::onEnable() {
    refreshPanel();
}

void DailyRewardCalendar::update() {
    // Past midnight with the panel open: a new claim may have become available.
    if (today() != shownDay_) refreshPanel();
}

void DailyRewardCalendar::refreshPanel() {
    shownDay_ = today();
    const int next = claimableDay();
    // Days claimed in this cycle: those before the claimable one, or up to the last claim.
    const int claimed = next > 0 ? next - 1 : Engine::current().prefs().getInt(kDayKey);
    // With day 4 claimable, tiles 1 to 3 show as claimed, 4 as today's and the rest as ahead. Once
    // it is claimed, next is 0, which matches no tile, and 1 to 4 show as claimed. Unwired entries
    // keep their place in the numbering.
    for (size_t i = 0; i < days.size(); ++i) {
        if (!days[i]) continue;
        const int day = static_cast<int>(i) + 1;
        days[i]->color = day <= claimed ? claimedColor : day == next ? todayColor : aheadColor;
    }
    if (status)
        status->text =
            next > 0 ? "Claim your day " + std::to_string(next) + " prize" : "Come back tomorrow";
    if (claimButton) claimButton->interactable = next > 0;
}

const WiringTable& DailyRewardCalendar::wiring() {
    static const auto w = Wiring<DailyRewardCalendar>()
                              .list(NW_NAMED(DailyRewardCalendar, days))
                              .ref(NW_NAMED(DailyRewardCalendar, status))
                              .ref(NW_NAMED(DailyRewardCalendar, claimButton))
                              .op(NW_NAMED(DailyRewardCalendar, Claim));
    return w.table();
}

}  // namespace nw
