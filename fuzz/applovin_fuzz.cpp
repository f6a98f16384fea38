// Fuzzes AppLovin's event texts as the game's receiver takes them: the input is split at
// newlines into events sent to one receiver in a running scene; a reward is paid only for a
// well-formed approval, and the reload allowance stays within its hundred.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/ads/CoinStorePanel.h"
#include "game/ads/Lovin_Quellix.h"
#include "game/progress/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Reachability.h"
#include "platform/store/PrefStore.h"

namespace {
game::Lovin_Quellix* receiver = nullptr;

void setUp() {
    nw::Log::setEcho(false);
    auto folder =
        std::filesystem::temp_directory_path() / ("nw-applovin-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto* engine = new nw::Engine;
    engine->dataDir = folder.string();
    nw::setReachabilitySetting("wifi");
    engine->buildScene("Fuzz", [](nw::Scene& s) {
        receiver = &s.create("AppLovinReceiver").addComponent<game::Lovin_Quellix>();
        s.create("store").addComponent<game::CoinStorePanel>().currentReward = 1;
    });
    engine->frame(1.0f / 60);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (setUp(), true);
    (void)ready;
    nw::Log::clear();
    receiver->count = 0;
    std::string event;
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != '\n') {
            event += static_cast<char>(data[i]);
            continue;
        }
        const int before = nw::prefs().getInt(game::keys::Coins);
        receiver->onAppLovinEventReceived(event);
        const int gained = nw::prefs().getInt(game::keys::Coins) - before;
        if (gained != 0 && event.find("REWARDAPPROVEDINFO") == std::string::npos) __builtin_trap();
        if (receiver->count < 0 || receiver->count > 100) __builtin_trap();
        event.clear();
    }
    for (const auto& line : nw::Log::lines())
        if (line.formatted.find('\n') != std::string::npos) __builtin_trap();
    return 0;
}
