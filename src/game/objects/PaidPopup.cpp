// The bonus pop-up's amount, from the saved balance.
#include "game/objects/PaidPopup.h"

#include "game/progress/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefStore.h"

namespace game {

void PaidPopup::onEnable() {
    before_ = nw::prefs().getInt(keys::Coins);
    shown_ = false;
}

void PaidPopup::update() {
    if (shown_) return;
    shown_ = true;
    int paid = nw::prefs().getInt(keys::Coins) - before_;
    if (paid <= 0) return;  // nothing paid (yet): the scene's own text stands
    if (auto* text = getComponent<nw::Text>()) text->text = "+" + std::to_string(paid);
}

}  // namespace game
