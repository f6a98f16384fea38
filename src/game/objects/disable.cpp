// A coin hunt is "Mode" 2 with "CoinsMode" 1; career and free ride keep the object.
#include "game/objects/disable.h"

#include "game/progress/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefStore.h"

namespace game {

void disable::awake() {
    auto& prefs = nw::prefs();
    if (prefs.getInt(keys::CoinsMode) == 1 && prefs.getInt(keys::Mode) == 2)
        gameObject().setActive(false);
}

}  // namespace game
