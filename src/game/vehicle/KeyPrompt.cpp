// Filling a prompt's key names from the bindings.
#include "game/vehicle/KeyPrompt.h"

#include "game/menus/KeyLabels.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace game {

// Builds a prompt's text from its pattern: fill() copies plain text through and swaps each braced
// action name for its bound key's label. onEnable() always starts from the pattern, not the shown
// text, so a changed binding appears at the next enable.
std::string KeyPrompt::fill(const std::string& pattern, const nw::Bindings& b) {
    std::string out;
    size_t at = 0;
    while (at < pattern.size()) {
        const size_t open = pattern.find('{', at), close = pattern.find('}', open);
        // A brace left unclosed ends the search, and the return below appends the rest as written.
        if (open == std::string::npos || close == std::string::npos) break;
        out += pattern.substr(at, open - at);
        const std::string name = pattern.substr(open + 1, close - open - 1);
        if (auto a = nw::actionFromName(name))
            out += boundKeyLabel(b, *a);
        else
            out += pattern.substr(open, close - open + 1);
        at = close + 1;
    }
    return out + pattern.substr(std::min(at, pattern.size()));
}

void KeyPrompt::onEnable() {
    if (pattern.empty()) return;
    nw::Text* text = getComponent<nw::Text>();
    // With no text of its own, an object named "Retry" fills the one on "RetryLabel".
    if (!text)
        if (nw::GameObject* caption = gameObject().scene().findAny(gameObject().name() + "Label"))
            text = caption->getComponent<nw::Text>();
    if (text) text->text = fill(pattern, nw::Engine::current().input().bindings);
}

const nw::WiringTable& KeyPrompt::wiring() {
    static const auto w = nw::Wiring<KeyPrompt>().value(NW_NAMED(KeyPrompt, pattern));
    return w.table();
}

}  // namespace game
