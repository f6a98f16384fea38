// Reading and writing the saved bindings.
#include "game/menus/ControlBindings.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace game {

nw::Bindings savedBindings(const nw::PrefStore& store) {
    const std::string text = store.getString(kControlBindingsKey);
    if (text.empty()) return nw::Bindings::defaults();
    std::string why;
    if (auto b = nw::Bindings::fromText(text, &why)) return *b;
    // Once a run for the same text: it is read again at every mission start.
    static std::string told;
    if (told != text) {
        told = text;
        nw::Log::error("controls: the saved bindings cannot be read (" + why +
                       "); the default keys are used");
    }
    return nw::Bindings::defaults();
}

void saveBindings(nw::PrefStore& store, const nw::Bindings& b) {
    if (b == nw::Bindings::defaults())
        store.deleteKey(kControlBindingsKey);
    else
        store.setString(kControlBindingsKey, b.text());
}

}  // namespace game
