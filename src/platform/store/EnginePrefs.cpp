// The saved store as an engine service: the one the app registered, or, on first use, one
// in the engine's data folder.
#include <cstdio>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"

namespace nw {

PrefStore& Engine::prefs() {
    if (PrefStore* store = services().find<PrefStore>()) return *store;
    if (dataDir.empty()) {
        std::fprintf(stderr, "the saved store was used before a data folder was set\n");
        std::abort();
    }
    return services().provide(std::make_unique<PrefStore>(dataDir));
}

void Engine::setPrefs(std::unique_ptr<PrefStore> store) {
    // None: the next use opens the store in the data folder again.
    if (store)
        services().provide(std::move(store));
    else
        services().drop<PrefStore>();
}

PrefStore& prefs() {
    return Engine::current().prefs();
}

}  // namespace nw
