// The popup links: "CanshowCustomPopup", then "Game<i>Url" and "Image<i>Url" for i = 1 to 7,
// stored in that order until an entry is missing.
#include "game/promo/GetSplashLink.h"

#include <vector>

#include "game/promo/PropertyList.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace game {

std::string GetSplashLink::mainServerUrl;
std::string GetSplashLink::sameAppCheck;

void GetSplashLink::start() {
    startRoutine(fetch());
}

nw::Routine<> GetSplashLink::fetch() {
    if (mainServerUrl.empty()) co_return;  // the shipped game names no server
    www = requestPropertyList(mainServerUrl);
    co_await www;
    auto entries = downloadedPropertyList(www, "GetSplashLink");
    if (!entries) co_return;
    ratingDictionary = std::move(*entries);
    std::vector<std::string> keys{"CanshowCustomPopup"};
    for (int i = 1; i <= 7; ++i) {
        keys.push_back("Game" + std::to_string(i) + "Url");
        keys.push_back("Image" + std::to_string(i) + "Url");
    }
    nw::PrefStore& prefs = nw::Engine::current().prefs();
    for (const std::string& key : keys) {
        auto it = ratingDictionary.find(key);
        if (it == ratingDictionary.end()) {
            nw::Log::error("GetSplashLink: no entry " + key + "; the rest is not stored");
            co_return;
        }
        prefs.setString(key, it->second);
    }
}

const nw::WiringTable& GetSplashLink::wiring() {
    // The address is shared by the class; data may still name it.
    static const nw::WiringTable table = [] {
        nw::WiringTable t;
        nw::WiringTable::Field f;
        f.name = "mainServerUrl";
        f.isValue = true;
        f.set = [](nw::Behaviour&, const nw::WireValue& v, std::string& why) {
            return nw::wireConvert(v, mainServerUrl, why);
        };
        t.fields.push_back(std::move(f));
        return t;
    }();
    return table;
}

}  // namespace game
