// Laying the touch controls out as the player chose.
#include "game/vehicle/TouchLayout.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefStore.h"

namespace game {

nw::Rect TouchLayout::place(nw::Rect r, float width, float height, int size, bool leftHand) {
    const float s = static_cast<float>(std::clamp(size, kMinSize, kMaxSize)) / 100;
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    r.width *= s;
    r.height *= s;
    r.x = (leftHand ? width - cx : cx) - r.width / 2;
    r.y = cy - r.height / 2;
    r.x = std::clamp(r.x, 0.0f, std::max(0.0f, width - r.width));
    r.y = std::clamp(r.y, 0.0f, std::max(0.0f, height - r.height));
    return r;
}

void TouchLayout::awake() {
    collect();
}

void TouchLayout::collect() {
    if (collected_) return;
    collected_ = true;
    for (nw::Transform* child : transform().children())
        if (auto* ui = child->gameObject().getComponent<nw::UiRect>())
            designed_.emplace_back(ui, ui->rect);
}

void TouchLayout::onEnable() {
    apply();
}

void TouchLayout::apply() {
    collect();  // the buttons may change it before the controls were ever shown
    const nw::PrefStore& store = nw::prefs();
    const int size = store.getInt(kSizeKey, 100);
    const bool leftHand = store.getInt(kLeftHandKey) == 1;
    const auto* own = getComponent<nw::UiRect>();
    const float w = own ? own->rect.width : nw::kReferenceWidth;
    const float h = own ? own->rect.height : nw::kReferenceHeight;
    for (auto& [ui, designed] : designed_) ui->rect = place(designed, w, h, size, leftHand);
}

void TouchLayout::Mirror() {
    nw::prefs().setInt(kLeftHandKey, nw::prefs().getInt(kLeftHandKey) == 1 ? 0 : 1);
    apply();
}

void TouchLayout::Bigger() {
    const int size = nw::prefs().getInt(kSizeKey, 100);
    nw::prefs().setInt(kSizeKey, std::min(kMaxSize, size + kSizeStep));
    apply();
}

void TouchLayout::Smaller() {
    const int size = nw::prefs().getInt(kSizeKey, 100);
    nw::prefs().setInt(kSizeKey, std::max(kMinSize, size - kSizeStep));
    apply();
}

const nw::WiringTable& TouchLayout::wiring() {
    static const auto w = nw::Wiring<TouchLayout>()
                              .op(NW_NAMED(TouchLayout, Mirror))
                              .op(NW_NAMED(TouchLayout, Bigger))
                              .op(NW_NAMED(TouchLayout, Smaller));
    return w.table();
}

}  // namespace game
