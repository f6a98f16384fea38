// Applying scripted events to the engine's input queues and buttons.
#include "ScriptFeeder.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/replay/ReplayDeck.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"

namespace nw::app {
namespace {

// Float frame times do not add up exactly (50 x 0.02f < 1), so a time is reached a hair early.
constexpr double kTimeSlack = 1e-6;

bool due(const ScriptEvent& e, long frame, double unscaledTime) {
    return e.atFrame ? frame >= e.frame : unscaledTime + kTimeSlack >= e.seconds;
}

void press(const ScriptEvent& e) {
    std::string where = "input line " + std::to_string(e.line) + ": press " + e.name + ": ";
    GameObject* obj = GameObject::find(e.name);
    if (!obj) {
        Log::info(where + "no active object with that name");
        return;
    }
    auto* button = obj->getComponent<Button>();
    if (!button) {
        Log::info(where + "the object has no button");
        return;
    }
    if (!button->click()) Log::info(where + "the button cannot be clicked now");
}

// A saved replay's run: the scene built next plays it, leaving nothing behind, so the
// settings it starts with go into the store's scratch layer.
void startReplay(Engine& engine, const ScriptEvent& e) {
    if (!engine.hasScene(e.scene)) {
        Log::info("input line " + std::to_string(e.line) + ": replay: no scene " +
                  std::to_string(e.scene));
        return;
    }
    std::optional<Bindings> bindings;
    if (!e.bindings.empty()) bindings = Bindings::fromText(e.bindings);
    ReplayDeck::of(engine).armScript(e.content, e.stepPhase, bindings);
    for (const auto& [key, value] : e.settings) engine.prefs().setInt(key, value);
    engine.setTimeScale(e.value);
    engine.loadScene(e.scene);
}

}  // namespace

Vec2 referenceToScreen(float x, float y, Vec2 screenSize) {
    return {x / kReferenceWidth * screenSize.x, (1.0f - y / kReferenceHeight) * screenSize.y};
}

ScriptFeeder::ScriptFeeder(std::vector<ScriptEvent> events)
    : events_(std::move(events)), pending_(events_.size()) {
    // Two queues in the order they come due, each stable so that a frame's events keep the
    // order they were written in.
    for (size_t i = 0; i < events_.size(); ++i)
        (events_[i].atFrame ? byFrame_ : byTime_).push_back(i);
    std::stable_sort(byFrame_.begin(), byFrame_.end(),
                     [&](size_t a, size_t b) { return events_[a].frame < events_[b].frame; });
    std::stable_sort(byTime_.begin(), byTime_.end(),
                     [&](size_t a, size_t b) { return events_[a].seconds < events_[b].seconds; });
}

void ScriptFeeder::operator()(Engine& engine, long frame, double unscaledTime) {
    InputState& in = engine.input();
    for (Vec2 p : releases_) {
        in.queueKey(Key::Mouse0, false);
        in.queueTouch(0, p, TouchPhase::Ended);
    }
    releases_.clear();
    if (pending_ == 0) return;
    // Only the heads are looked at; what is due from both queues goes in the script's order.
    auto dueAt = [&](const std::vector<size_t>& q, size_t head) {
        return head < q.size() && due(events_[q[head]], frame, unscaledTime);
    };
    for (;;) {
        const bool f = dueAt(byFrame_, frameHead_), t = dueAt(byTime_, timeHead_);
        if (!f && !t) break;
        const bool fromFrame = f && (!t || byFrame_[frameHead_] < byTime_[timeHead_]);
        const ScriptEvent& e = events_[fromFrame ? byFrame_[frameHead_++] : byTime_[timeHead_++]];
        --pending_;
        switch (e.action) {
            case ScriptAction::KeyDown:
            case ScriptAction::KeyUp:
                in.queueKey(e.key, e.action == ScriptAction::KeyDown);
                break;
            case ScriptAction::Tap: {
                Vec2 p = referenceToScreen(e.x, e.y, in.screenSize);
                in.queuePointer(p);
                in.queueKey(Key::Mouse0, true);
                in.queueTouch(0, p, TouchPhase::Began);
                releases_.push_back(p);
                break;
            }
            case ScriptAction::Press:
                if (pressed) pressed(e.name);
                press(e);
                break;
            case ScriptAction::Pointer:
                in.queuePointer(referenceToScreen(e.x, e.y, in.screenSize));
                break;
            case ScriptAction::Scroll:
                in.queueScroll(e.value);
                break;
            case ScriptAction::Touch:
                in.queueTouch(e.finger, referenceToScreen(e.x, e.y, in.screenSize), e.phase);
                break;
            case ScriptAction::FrameTime:
                break;  // the run loop's frame time (see App), not an input
            case ScriptAction::Replay:
                startReplay(engine, e);
                break;
            case ScriptAction::Axis:
                in.queueAxis(e.name, e.value);
                break;
        }
    }
}

}  // namespace nw::app
