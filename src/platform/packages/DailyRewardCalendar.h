// The seven-day prize calendar of the main menu: one claim per local calendar day, its own
// saved progress, a small panel, and the claim event the menu grants prizes from.
//
// Rules:
// - A claim is available when nothing was ever claimed, or when today's local date comes
//   after the date of the last claim. One claim per calendar day.
// - A claim gives the day after the last claimed one when the last claim was yesterday;
//   it starts over at day 1 after day 7, after a missed day (a calendar day with no claim
//   between two claims), on the first claim ever, and when the saved day is not 1 to 7.
// - The clock going backwards never grants a day twice: the date of the last claim stays
//   the mark, and nothing can be claimed until the local date has passed it again.
// - Saved keys (PrefStore): "DailyRewardDay", the day 1 to 7 of the last claim, and
//   "DailyRewardLastClaim", the local date of the last claim as days since 1970-01-01.
//   Both are written before the claim event is raised.
// - The claim event is one process-wide list of handlers. Handlers are added with
//   subscribe() and removed with the token it returned; claim() raises the event on the
//   calling (main) thread with the claimed day, once per claim. A handler may unsubscribe
//   itself or others while the event is raised.
//
// Panel (scene-wired, all optional): `days`, seven pictures whose colour shows a day as
// claimed in this cycle, claimable today, or still ahead; `status`, a label saying what the
// player may do; `claimButton`, interactable only while a claim is available. The button
// calls Claim.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/math/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nw {

// The local calendar date of the system clock, as days since 1970-01-01.
int64_t localCalendarDay();

class DailyRewardCalendar final : public Behaviour {
public:
    static constexpr int kDays = 7;
    static constexpr const char* kDayKey = "DailyRewardDay";
    static constexpr const char* kLastClaimKey = "DailyRewardLastClaim";

    using ClaimHandler = std::function<void(int day)>;
    using Token = uint64_t;
    static Token subscribe(ClaimHandler handler);
    static void unsubscribe(Token token);
    static size_t subscriberCount();

    std::vector<Ref<Image>> days;
    Ref<Text> status;
    Ref<Button> claimButton;
    // Day tiles: light text reads on all three.
    Color claimedColor{0.35f, 0.36f, 0.4f, 0.95f};
    Color todayColor{0.85f, 0.55f, 0.1f, 1};
    Color aheadColor{0.2f, 0.22f, 0.3f, 0.95f};

    // Today's date as days since 1970-01-01; empty: the system's local date.
    std::function<int64_t()> clock;

    // The day (1 to 7) a claim now would give, or 0 when none is available today.
    int claimableDay() const;
    // Claims today's prize: saves the progress, raises the claim event, and returns the day;
    // 0 (and nothing happens) when no claim is available.
    int claim();
    // Button operation.
    void Claim() { claim(); }

    void onEnable() override;
    void update() override;

    static const WiringTable& wiring();

private:
    int64_t today() const;
    void refreshPanel();
    int64_t shownDay_ = 0;  // the date the panel was last drawn for
};

}  // namespace nw
