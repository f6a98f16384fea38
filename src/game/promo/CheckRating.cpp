// Reads "CanshowCustomPopup" once, before the first frame.
#include "game/promo/CheckRating.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace game {

// Logs the stored switch and turns the wired object on for an exact match; nothing here turns it
// off, so it must start inactive if it is to stay hidden otherwise.
void CheckRating::start() {
    std::string value = nw::Engine::current().prefs().getString("CanshowCustomPopup", "");
    nw::Log::info("Value : " + value);
    if (value == "YES" && incentiveRating) incentiveRating->setActive(true);
}

const nw::WiringTable& CheckRating::wiring() {
    static const auto w = nw::Wiring<CheckRating>().ref(NW_NAMED(CheckRating, incentiveRating));
    return w.table();
}

}  // namespace game
