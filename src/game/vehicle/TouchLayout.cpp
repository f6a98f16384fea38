// Laying the touch controls out as the player chose.
#include "game/vehicle/TouchLayout.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"

namespace game {

void TouchLayout::awake() {
    collect();
}

// Must run before any layout is applied: it records each child's rectangle as the designed one,
// and apply() then overwrites those rectangles. The flag keeps a second call from taking placed
// rectangles for designed ones. controls_ and rects_ grow together, so one index serves both.
void TouchLayout::collect() {
    if (collected_) return;
    collected_ = true;
    for (nw::Transform* child : transform().children())
        if (auto* ui = child->gameObject().getComponent<nw::UiRect>()) {
            controls_.push_back({child->gameObject().name(), ui->rect});
            rects_.push_back(ui);
        }
}

// Collects on demand, so a caller may ask before awake() has run.
const std::vector<TouchControl>& TouchLayout::controls() {
    collect();
    return controls_;
}

float TouchLayout::screenWidth() const {
    const auto* own = getComponent<nw::UiRect>();
    return own ? own->rect.width : nw::kReferenceWidth;
}

nw::Rect TouchLayout::area() const {
    const auto* own = getComponent<nw::UiRect>();
    const float h = own ? own->rect.height : nw::kReferenceHeight;
    // Kept between 0 and the height so the area never gets a negative one: a top of 80 on a height
    // of 720 leaves 640.
    const float t = std::clamp(top, 0.0f, h);
    return {0, t, screenWidth(), h - t};
}

void TouchLayout::onEnable() {
    apply();
}

void TouchLayout::apply() {
    collect();  // the buttons may change it before the controls were ever shown
    // Starts from the designed rectangles each time, so repeated calls do not add up sizes or
    // mirrorings.
    const std::vector<nw::Rect> placed =
        arrangeTouch(controls_, savedTouchSetup(nw::prefs()), screenWidth(), area());
    for (size_t i = 0; i < rects_.size(); ++i) setPlace(rects_[i]->gameObject(), placed[i]);
}

void TouchLayout::setPlace(nw::GameObject& o, const nw::Rect& r) {
    if (auto* ui = o.getComponent<nw::UiRect>()) ui->rect = r;
    // The caption's rectangle is relative to its parent, hence the zero origin. A label on the
    // element itself is skipped, or it would undo the place just set.
    if (nw::Text* label = caption(o); label && &label->gameObject() != &o)
        if (auto* ui = label->getComponent<nw::UiRect>()) ui->rect = {0, 0, r.width, r.height};
}

// The element's own label wins; after it only direct children are searched, in order.
nw::Text* TouchLayout::caption(nw::GameObject& o) {
    if (auto* own = o.getComponent<nw::Text>()) return own;
    for (nw::Transform* child : o.transform().children())
        if (auto* t = child->gameObject().getComponent<nw::Text>()) return t;
    return nullptr;
}

// Only the hand flag is flipped; the saved places stay as for the right hand.
void TouchLayout::Mirror() {
    nw::prefs().setInt(kTouchLeftHandKey, savedTouchSetup(nw::prefs()).leftHand ? 0 : 1);
    apply();
}

void TouchLayout::Bigger() {
    // Read through the checked setup, so an invalid stored size counts as 100 before the step is
    // added.
    const int size = savedTouchSetup(nw::prefs()).size;
    nw::prefs().setInt(kTouchSizeKey, std::min(kTouchMaxSize, size + kTouchSizeStep));
    apply();
}

void TouchLayout::Smaller() {
    const int size = savedTouchSetup(nw::prefs()).size;
    nw::prefs().setInt(kTouchSizeKey, std::max(kTouchMinSize, size - kTouchSizeStep));
    apply();
}

const nw::WiringTable& TouchLayout::wiring() {
    static const auto w = nw::Wiring<TouchLayout>()
                              .value(NW_NAMED(TouchLayout, top))
                              .op(NW_NAMED(TouchLayout, Mirror))
                              .op(NW_NAMED(TouchLayout, Bigger))
                              .op(NW_NAMED(TouchLayout, Smaller));
    return w.table();
}

}  // namespace game
