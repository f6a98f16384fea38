// Switches the highlighter on, with no fade.
#include "game/camera/ConstantHighlighting.h"

#include "platform/core/GameObject.h"
#include "platform/packages/Highlighter.h"

namespace game {

void ConstantHighlighting::start() {
    auto* h = getComponent<nw::Highlighter>();
    if (!h) h = &gameObject().addComponent<nw::Highlighter>();
    h->initialize();
    h->constantOnImmediate(color);
}

}  // namespace game
