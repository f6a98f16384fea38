// The Controls panel's rows, key capture, the question before a key moves, and saving.
#include "game/menus/ControlsPanel.h"

#include <array>

#include "game/menus/ControlBindings.h"
#include "game/menus/KeyLabels.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiNavigator.h"

namespace game {

namespace {

// Lets the player rebind one slot at a time, editing the engine's live bindings and saving after
// each change. A pick button stores the action and slot in picking_, update watches for the next
// key, and bind either stores it or raises a question that Move or KeepOld answers. Three states
// follow from this: idle, waiting (picking_ set) and asking (picking_ and asking_ both set). from_
// holds back input until the following frame, and finish returns to idle and redraws the labels.
constexpr const char* kIdle = "Click a key or pad button to change it, then press the new one";

// Returned by reference, so changes made through it apply to the running game before they are
// saved.
nw::Bindings& live() {
    return nw::Engine::current().input().bindings;
}

nw::Text* label(nw::Scene& scene, const std::string& button) {
    nw::GameObject* o = scene.findAny(button + "Label");
    return o ? o->getComponent<nw::Text>() : nullptr;
}

// Builds the scene name prefix: action 3, slot 1 becomes "control[3]Key1", and label adds "Label"
// to that.
std::string row(int action) {
    return "control[" + std::to_string(action) + "]";
}

}  // namespace

void ControlsPanel::onEnable() {
    picking_.reset();
    asking_ = false;
    if (askPanel) askPanel->setActive(false);
    show();
}

void ControlsPanel::onDisable() {
    // Closed while waiting for a key: nothing is bound.
    picking_.reset();
    asking_ = false;
    // Releases the hold that pick placed on the navigator; otherwise focus movement would stay
    // held after the panel closes mid-pick.
    if (auto* nav = getComponent<nw::UiNavigator>()) nav->held = false;
}

// Rewrites all the texts from the live bindings and the current pick, so callers change state
// first and call this last. Objects absent from the scene are skipped.
void ControlsPanel::show() {
    nw::Scene& scene = gameObject().scene();
    for (int a = 0; a < nw::kActionCount; ++a) {
        const auto action = static_cast<nw::Action>(a);
        if (nw::GameObject* name = scene.findAny(row(a) + "Name"))
            if (auto* t = name->getComponent<nw::Text>()) t->text = actionLabel(action);
        for (int slot = 0; slot <= nw::kPadSlot; ++slot) {
            nw::Text* t = label(scene, row(a) + "Key" + std::to_string(slot));
            if (!t) continue;
            // True for the one slot being rebound, which shows a prompt in place of its key.
            const bool here = picking_ && picking_->action == action && picking_->slot == slot;
            t->text = here ? (slot == nw::kPadSlot ? "press a button" : "press a key")
                           : keyLabel(live().all(action)[static_cast<size_t>(slot)]);
        }
    }
    for (int d = 0; d < nw::kDriveAxisCount; ++d)
        if (nw::Text* t = label(scene, "axis[" + std::to_string(d) + "]"))
            t->text = axisLabel(static_cast<nw::DriveAxis>(d), live());
    if (hint)
        hint->text =
            picking_
                ? std::string(picking_->slot == nw::kPadSlot ? "Press the pad button for "
                                                             : "Press the key for ") +
                      actionLabel(picking_->action) + " (Esc keeps " +
                      keyLabel(live().all(picking_->action)[static_cast<size_t>(picking_->slot)]) +
                      ")"
                : kIdle;
}

void ControlsPanel::Pick0(int action) {
    pick(action, 0);
}

void ControlsPanel::Pick1(int action) {
    pick(action, 1);
}

void ControlsPanel::Pick2(int action) {
    pick(action, nw::kPadSlot);
}

void ControlsPanel::NextAxis(int which) {
    // picking_ also stays set during the question, so the axes cannot change while a key is
    // awaited or an answer is due.
    if (which < 0 || which >= nw::kDriveAxisCount || picking_) return;
    live().nextAxis(static_cast<nw::DriveAxis>(which));
    saveBindings(nw::prefs(), live());
    show();
}

void ControlsPanel::pick(int action, int slot) {
    // While waiting, another pick is accepted and simply moves the wait to the new slot; during
    // the question it is ignored.
    if (action < 0 || action >= nw::kActionCount || asking_) return;
    picking_ = Pick{static_cast<nw::Action>(action), slot};
    // A pick made in frame 100 sets 101, so the press that activated the button is not taken as
    // the new key.
    from_ = nw::Engine::current().frameCount() + 1;
    // The keys go to the binding while it waits, not to moving the focus.
    if (auto* nav = getComponent<nw::UiNavigator>()) nav->held = true;
    show();
}

void ControlsPanel::update() {
    const long frame = nw::Engine::current().frameCount();
    // The question comes up a frame after the key, so that key does not answer it.
    if (asking_ && askPanel && !askPanel->activeSelf() && frame >= from_) askPanel->setActive(true);
    if (!waiting() || frame < from_) return;
    const nw::InputState& in = nw::Engine::current().input();
    const bool pad = picking_->slot == nw::kPadSlot;
    // Keys are tried in enum order, so if two usable keys go down in the same frame the
    // lower-numbered one is taken.
    for (int i = 1; i < static_cast<int>(nw::Key::Count); ++i) {
        const auto k = static_cast<nw::Key>(i);
        if (!in.keyDown(k)) continue;
        // Tested before the pad filter, so Escape cancels a pad button pick too, and it can never
        // be bound here.
        if (k == nw::Key::Escape) return finish();
        // A key for a key's slot, a pad button for the pad's; no mouse buttons.
        if (k >= nw::Key::Mouse0 && k <= nw::Key::Mouse2) continue;
        if (nw::isPadKey(k) != pad) continue;
        bind(k);
        return;
    }
}

void ControlsPanel::bind(nw::Key k) {
    const Pick p = *picking_;
    // Nothing is bound yet when another action holds the key; picking_ stays set so that Move
    // still knows the target slot.
    if (auto other = live().holder(p.action, k)) {
        asking_ = true;
        pending_ = k;
        if (askText)
            askText->text = keyLabel(k) + " is " + actionLabel(*other) + ". Move it to " +
                            actionLabel(p.action) + "?";
        // Asking in frame 200 sets 201, and update opens the question panel from that frame on.
        from_ = nw::Engine::current().frameCount() + 1;
        return;
    }
    live().bind(p.action, p.slot, k);
    saveBindings(nw::prefs(), live());
    finish();
}

void ControlsPanel::Move() {
    // Ignored unless a question is open, since pending_ holds a key just for that time.
    if (!asking_ || !picking_) return;
    live().bind(picking_->action, picking_->slot, pending_);
    saveBindings(nw::prefs(), live());
    finish();
}

void ControlsPanel::KeepOld() {
    finish();
}

void ControlsPanel::Defaults() {
    live() = nw::Bindings::defaults();
    saveBindings(nw::prefs(), live());
    finish();
}

// The common way back to idle after a bind, a cancel, either answer or a reset to defaults. The
// state is cleared before show runs, or the labels would still display the prompt.
void ControlsPanel::finish() {
    picking_.reset();
    asking_ = false;
    pending_ = nw::Key::None;
    if (askPanel) askPanel->setActive(false);
    if (auto* nav = getComponent<nw::UiNavigator>()) nav->held = false;
    show();
}

const nw::WiringTable& ControlsPanel::wiring() {
    static const auto w = nw::Wiring<ControlsPanel>()
                              .ref(NW_NAMED(ControlsPanel, hint))
                              .ref(NW_NAMED(ControlsPanel, askPanel))
                              .ref(NW_NAMED(ControlsPanel, askText))
                              .op(NW_NAMED(ControlsPanel, Pick0))
                              .op(NW_NAMED(ControlsPanel, Pick1))
                              .op(NW_NAMED(ControlsPanel, Pick2))
                              .op(NW_NAMED(ControlsPanel, NextAxis))
                              .op(NW_NAMED(ControlsPanel, Move))
                              .op(NW_NAMED(ControlsPanel, KeepOld))
                              .op(NW_NAMED(ControlsPanel, Defaults));
    return w.table();
}

}  // namespace game
