// The rating switch: the entry "CanRate" stored under the same name.
#include "game/promo/Rating.h"

#include "game/promo/PropertyList.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace game {

// Runs one download and stores one preference: start() launches fetch(), which leaves at the first
// step that fails. The preference is written last, so after a failed download, an unreadable list
// or a missing entry the value stored earlier stays as it was.
void Rating::start() {
    startRoutine(fetch());
}

nw::Routine<> Rating::fetch() {
    if (serverUrl.empty()) co_return;
    www = requestPropertyList(serverUrl);
    co_await www;
    auto entries = downloadedPropertyList(www, "Rating");
    if (!entries) co_return;
    ratingDictionary = std::move(*entries);
    auto it = ratingDictionary.find("CanRate");
    if (it == ratingDictionary.end()) {
        nw::Log::error("Rating: no entry CanRate");
        co_return;
    }
    nw::Engine::current().prefs().setString("CanRate", it->second);
}

const nw::WiringTable& Rating::wiring() {
    static const auto w = nw::Wiring<Rating>().value(NW_NAMED(Rating, serverUrl));
    return w.table();
}

}  // namespace game
