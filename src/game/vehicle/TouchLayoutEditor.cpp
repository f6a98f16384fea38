// Dragging and sizing the touch controls' stand-ins, and saving where they end up.
#include "game/vehicle/TouchLayoutEditor.h"

#include <algorithm>
#include <cmath>

#include "game/progress/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace game {

namespace {

const nw::Color kPicked{0.95f, 0.7f, 0.15f, 0.95f};

nw::Vec2 centreOf(const nw::Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

void TouchLayoutEditor::Open() {
    // Open already: the panels it hid must not be taken for the ones to bring back.
    if (!layout || gameObject().activeSelf()) return;
    // The panels beside it are hidden by a zero scale, not switched off: they come back as
    // they were, without waking their behaviours again (a pause panel's ad, say).
    hidden_.clear();
    if (nw::Transform* parent = transform().parent())
        for (nw::Transform* child : parent->children()) {
            nw::GameObject& o = child->gameObject();
            const nw::Vec3 scale = child->localScale();
            if (&o == &gameObject() || !o.activeSelf() || scale.x == 0 || scale.y == 0) continue;
            hidden_.push_back({o, scale});
            child->setLocalScale({0, 0, 0});
        }
    // Dressed as the controls they stand for: their colour and caption.
    const size_t n = std::min(stands.size(), layout->controls().size());
    colors_.assign(n, kPicked);
    for (size_t i = 0; i < n; ++i) {
        if (!stands[i]) continue;
        nw::GameObject& control = layout->controlObject(i);
        if (auto* look = control.getComponent<nw::Image>()) colors_[i] = look->color;
        nw::Text* from = TouchLayout::caption(control);
        nw::Text* label = TouchLayout::caption(*stands[i]);
        if (from && label) label->text = from->text;
    }
    setup_ = savedTouchSetup(nw::prefs());
    selected_ = dragging_ = -1;
    arrange(-1);
    gameObject().setActive(true);
    playClick();
}

void TouchLayoutEditor::Done() {
    dragging_ = -1;
    gameObject().setActive(false);
    for (auto& [o, scale] : hidden_)
        if (o && o->transform().localScale().x == 0) o->transform().setLocalScale(scale);
    hidden_.clear();
    if (layout) layout->apply();
    playClick();
}

void TouchLayoutEditor::Defaults() {
    nw::PrefStore& store = nw::prefs();
    store.deleteKey(kTouchPlacesKey);
    store.deleteKey(kTouchSizeKey);
    setup_ = savedTouchSetup(store);
    selected_ = dragging_ = -1;
    arrange(-1);
    playClick();
}

void TouchLayoutEditor::Bigger() {
    resize(kTouchSizeStep);
}

void TouchLayoutEditor::Smaller() {
    resize(-kTouchSizeStep);
}

void TouchLayoutEditor::resize(int step) {
    if (!layout || selected_ < 0 || selected_ >= static_cast<int>(rects_.size())) return;
    const std::string& name = layout->controls()[static_cast<size_t>(selected_)].name;
    save();  // every control's place as it stands, this one's too
    TouchPlace& p = setup_.places[name];
    p.size = std::clamp(p.size + step, kTouchMinSize, kTouchMaxSize);
    // The others make room for it.
    arrange(selected_);
    save();
    playClick();
}

void TouchLayoutEditor::arrange(int pinned) {
    if (!layout) return;
    rects_ =
        arrangeTouch(layout->controls(), setup_, layout->screenWidth(), layout->area(), pinned);
    show();
}

void TouchLayoutEditor::save() {
    capture();
    saveTouchPlaces(nw::prefs(), setup_.places);
}

void TouchLayoutEditor::capture() {
    if (!layout) return;
    const auto& controls = layout->controls();
    const float width = layout->screenWidth();
    for (size_t i = 0; i < rects_.size() && i < controls.size(); ++i) {
        const nw::Vec2 c = centreOf(rects_[i]);
        TouchPlace& p = setup_.places[controls[i].name];
        // Kept as for the right hand, whole pixels: what the text holds.
        p.x = std::round(setup_.leftHand ? width - c.x : c.x);
        p.y = std::round(c.y);
    }
}

int TouchLayoutEditor::ownSize(int i) const {
    const auto& controls = layout->controls();
    auto it = setup_.places.find(controls[static_cast<size_t>(i)].name);
    return it == setup_.places.end() ? 100 : it->second.size;
}

void TouchLayoutEditor::pinch(int i, int size) {
    size = std::clamp(size, kTouchMinSize, kTouchMaxSize);
    if (size == ownSize(i)) return;
    capture();  // where it is being dragged to, and the others as they stand
    setup_.places[layout->controls()[static_cast<size_t>(i)].name].size = size;
    arrange(i);
}

void TouchLayoutEditor::show() {
    for (size_t i = 0; i < stands.size(); ++i) {
        if (!stands[i]) continue;
        const bool placed = i < rects_.size();
        stands[i]->setActive(placed);
        if (!placed) continue;
        TouchLayout::setPlace(*stands[i], rects_[i]);
        if (auto* img = stands[i]->getComponent<nw::Image>())
            img->color =
                static_cast<int>(i) == selected_ || i >= colors_.size() ? kPicked : colors_[i];
    }
}

int TouchLayoutEditor::standAt(nw::Vec2 reference) const {
    // What the player sees there: a button over a stand-in takes the press, not the stand-in.
    nw::GameObject* hit = nw::uiElementAt(nw::Engine::current(), reference);
    for (nw::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (size_t i = 0; i < stands.size() && i < rects_.size(); ++i)
            if (stands[i] && stands[i].get() == &t->gameObject()) return static_cast<int>(i);
    return -1;
}

void TouchLayoutEditor::moveTo(int i, nw::Vec2 centre) {
    const nw::Rect was = rects_[static_cast<size_t>(i)];
    const nw::Rect area = layout->area();
    auto clear = [&](const nw::Rect& r) {
        for (size_t j = 0; j < rects_.size(); ++j)
            if (static_cast<int>(j) != i && overlaps(r, rects_[j])) return false;
        return true;
    };
    const nw::Rect want = keptInside(
        {centre.x - was.width / 2, centre.y - was.height / 2, was.width, was.height}, area);
    // Against another control it slides along it, or stays where it was last clear.
    const nw::Rect tries[] = {
        want, {want.x, was.y, was.width, was.height}, {was.x, want.y, was.width, was.height}};
    for (const nw::Rect& r : tries)
        if (clear(r)) {
            rects_[static_cast<size_t>(i)] = r;
            break;
        }
    show();
}

void TouchLayoutEditor::update() {
    if (!layout || rects_.empty()) return;
    const nw::InputState& in = nw::Engine::current().input();
    // The first finger, or the mouse's left button, as the interface reads them.
    nw::Vec2 pos = in.mousePosition();
    bool down = false, up = false, held = false;
    if (in.touchCount() > 0) {
        const nw::Touch& t = in.touches()[0];
        pos = t.position;
        down = t.phase == nw::TouchPhase::Began;
        up = t.phase == nw::TouchPhase::Ended || t.phase == nw::TouchPhase::Canceled;
        held = !up;
    } else {
        down = in.mouseButtonDown(0);
        up = in.mouseButtonUp(0);
        held = in.mouseButton(0);
    }
    const nw::Vec2 size = in.screenSize;
    const nw::Vec2 ref =
        nw::CanvasTransform::fit(size.x, size.y).toReference(nw::Vec2{pos.x, size.y - pos.y});
    if (down) {
        const int i = standAt(ref);
        if (i >= 0) {
            dragging_ = selected_ = i;
            const nw::Vec2 c = centreOf(rects_[static_cast<size_t>(i)]);
            grab_ = {c.x - ref.x, c.y - ref.y};
            show();
        }
        return;
    }
    if (dragging_ < 0) return;
    if (held || up) moveTo(dragging_, {ref.x + grab_.x, ref.y + grab_.y});
    // A second finger pinches the control being dragged: its own size follows the spread.
    const bool pinching = held && in.touchCount() >= 2 &&
                          in.touches()[1].phase != nw::TouchPhase::Ended &&
                          in.touches()[1].phase != nw::TouchPhase::Canceled;
    if (pinching) {
        const nw::Vec2 d = in.touches()[1].position - in.touches()[0].position;
        const float spread = std::sqrt(d.x * d.x + d.y * d.y);
        if (pinchFrom_ <= 0) {
            pinchFrom_ = std::max(spread, 1.0f);
            pinchSize_ = ownSize(dragging_);
        } else {
            pinch(dragging_, static_cast<int>(std::lround(static_cast<float>(pinchSize_) * spread /
                                                          pinchFrom_)));
        }
    } else {
        pinchFrom_ = 0;
    }
    if (up || !held) {
        dragging_ = -1;
        save();
    }
}

const nw::WiringTable& TouchLayoutEditor::wiring() {
    static const auto w = nw::Wiring<TouchLayoutEditor>()
                              .ref(NW_NAMED(TouchLayoutEditor, layout))
                              .list(NW_NAMED(TouchLayoutEditor, stands))
                              .op(NW_NAMED(TouchLayoutEditor, Open))
                              .op(NW_NAMED(TouchLayoutEditor, Done))
                              .op(NW_NAMED(TouchLayoutEditor, Defaults))
                              .op(NW_NAMED(TouchLayoutEditor, Bigger))
                              .op(NW_NAMED(TouchLayoutEditor, Smaller));
    return w.table();
}

}  // namespace game
