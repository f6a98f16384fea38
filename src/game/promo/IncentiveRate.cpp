// Rating the app; the saved store commits each write at once.
#include "game/promo/IncentiveRate.h"

#include <climits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefStore.h"
#include "platform/system/Links.h"

namespace game {

// Opens the store page first, then records the rating and the bonus, and last deactivates its own
// object, which takes the button away.
void IncentiveRate::Clicked() {
    nw::openUrl("market://details?id=" + nw::applicationIdentifier());
    nw::PrefStore& prefs = nw::Engine::current().prefs();
    prefs.setInt("AlreadyRated", 1);
    int collected = prefs.getInt("coincollected");
    // Compared before adding, because the sum itself could overflow: 2147483000 is above INT_MAX -
    // 1000 (2147482647), so it becomes INT_MAX.
    prefs.setInt("coincollected", collected > INT_MAX - 1000 ? INT_MAX : collected + 1000);
    gameObject().setActive(false);
}

const nw::WiringTable& IncentiveRate::wiring() {
    static const auto w = nw::Wiring<IncentiveRate>().op(NW_NAMED(IncentiveRate, Clicked));
    return w.table();
}

}  // namespace game
