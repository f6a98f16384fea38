// Recording a run's input, and playing it back in its place.
#include "platform/replay/ReplayDeck.h"

#include "platform/ads/AdNetworks.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PrefStore.h"

namespace nw {

// Hears what devices and scripts queue and closes a tape frame at each input step.
class ReplayDeck::Recorder final : public InputObserver {
public:
    explicit Recorder(InputTape& tape) : tape_(tape) {}

    void key(Key k, bool down) override {
        TapeEvent e;
        e.kind = TapeEvent::Kind::Key;
        e.key = k;
        e.down = down;
        add(std::move(e));
    }
    void pointer(Vec2 p) override {
        TapeEvent e;
        e.kind = TapeEvent::Kind::Pointer;
        e.at = p;
        add(std::move(e));
    }
    void scroll(float amount) override {
        TapeEvent e;
        e.kind = TapeEvent::Kind::Scroll;
        e.value = amount;
        add(std::move(e));
    }
    void axis(const std::string& name, float value) override {
        TapeEvent e;
        e.kind = TapeEvent::Kind::Axis;
        e.axis = name;
        e.value = value;
        add(std::move(e));
    }
    void touch(int finger, Vec2 p, TouchPhase phase) override {
        TapeEvent e;
        e.kind = TapeEvent::Kind::Touch;
        e.finger = finger;
        e.at = p;
        e.phase = phase;
        add(std::move(e));
    }
    void frame(float dt) override {
        if (tape_.cut) return;
        if (tape_.frames.size() >= kMaxTapeFrames) {
            tape_.cut = true;
            Log::info("replay: the run is longer than an hour; it is not kept for replaying");
            return;
        }
        pending_.dt = dt;
        tape_.frames.push_back(std::move(pending_));
        pending_ = {};
    }

private:
    void add(TapeEvent e) {
        if (!tape_.cut) pending_.events.push_back(std::move(e));
    }
    InputTape& tape_;
    TapeFrame pending_;
};

// Takes the player's own input while the tape plays: key presses go to the deck's controls,
// and so do the presses of one pointer. On the phone's branch a mouse press comes as both
// the left button and finger 0: whichever comes first owns the press until it lifts.
class ReplayDeck::Controls final : public InputObserver {
public:
    explicit Controls(ReplayDeck& deck) : deck_(deck) {}
    void key(Key k, bool down) override {
        if (k == Key::Mouse0) {
            if (down && owner_ == kNone) press(kMouse, pointer_, true);
            if (!down && owner_ == kMouse) press(kMouse, pointer_, false);
        }
        if (down && deck_.onKey) deck_.onKey(k);
    }
    void pointer(Vec2 p) override { pointer_ = p; }
    void scroll(float) override {}
    void axis(const std::string&, float) override {}
    void touch(int finger, Vec2 p, TouchPhase phase) override {
        if (phase == TouchPhase::Began && owner_ == kNone) press(finger, p, true);
        const bool lifted = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
        if (lifted && owner_ == finger) press(finger, p, false);
    }

private:
    static constexpr int kNone = -2, kMouse = -1;  // fingers are 0 and up
    void press(int owner, Vec2 p, bool down) {
        owner_ = down ? owner : kNone;
        if (deck_.onPress) deck_.onPress(p, down);
    }
    ReplayDeck& deck_;
    Vec2 pointer_;
    int owner_ = kNone;
};

ReplayDeck& ReplayDeck::of(Engine& engine) {
    if (ReplayDeck* d = engine.services().find<ReplayDeck>()) return *d;
    return engine.services().provide(std::make_unique<ReplayDeck>(engine));
}

ReplayDeck::ReplayDeck(Engine& engine)
    : engine_(engine), controls_(std::make_unique<Controls>(*this)) {}

ReplayDeck::~ReplayDeck() {
    // The engine may be taking its services down: an input state already gone is not made
    // anew just to be told.
    if (!recorder_) return;
    if (InputState* in = engine_.services().find<InputState>()) in->removeObserver(recorder_.get());
}

void ReplayDeck::sceneStarting(int buildIndex, bool replayable) {
    if (recorder_) stopRecording();
    const bool armed = mode_ == Mode::Armed || mode_ == Mode::ArmedScript;
    if (!(armed && replayable)) leave();
    if (!replayable) return;
    // A scene's physics runs the same whatever scene ran before it.
    if (PhysicsWorld* w = engine_.system<PhysicsWorld>()) w->startAfresh();
    if (armed) return beginPlaying();
    tape_ = InputTape();
    tape_.start = engine_.input().snapshot();
    tape_.fixedPhase = engine_.fixedStepPhase();
    tape_.startScale = engine_.frameTimeScale();
    tape_.scene = buildIndex;
    recorder_ = std::make_unique<Recorder>(tape_);
    engine_.input().addObserver(recorder_.get());
}

void ReplayDeck::stopRecording() {
    if (!recorder_) return;
    engine_.input().removeObserver(recorder_.get());
    recorder_.reset();
}

void ReplayDeck::arm() {
    if (!hasTape()) return;
    stopRecording();
    mode_ = Mode::Armed;
    scripted_ = false;
    content_ = tape_.content;
    next_ = 0;
    paused = false;
    speed = 1;
    skipping_ = false;
    engine_.input().divertTo(controls_.get());
    engine_.setFrameTimes([this](float, int index) { return beatFrame(index); });
    if (auto* ads = engine_.system<ads::AdNetworks>()) ads->hold(true);
    PrefStore& store = engine_.prefs();
    store.endScratch();  // an earlier replay's changes are not this one's start
    store.beginScratch();
}

void ReplayDeck::armScript(uint64_t content, double fixedPhase, std::optional<Bindings> bindings) {
    stopRecording();
    scriptBindings_ = std::move(bindings);
    mode_ = Mode::ArmedScript;
    scripted_ = true;
    content_ = content;
    scriptPhase_ = fixedPhase;
    if (auto* ads = engine_.system<ads::AdNetworks>()) ads->hold(true);
    PrefStore& store = engine_.prefs();
    store.endScratch();
    store.beginScratch();
}

void ReplayDeck::beginPlaying() {
    if (mode_ == Mode::ArmedScript) {
        engine_.setFixedStepPhase(scriptPhase_);
        if (scriptBindings_) engine_.input().bindings = *scriptBindings_;
        mode_ = Mode::RunOut;  // the script feeds it
        return;
    }
    engine_.input().restore(tape_.start);
    engine_.setFixedStepPhase(tape_.fixedPhase);
    mode_ = Mode::Playing;
    next_ = 1;  // frame 0 is the one being built now, its input is in the start's queues
}

std::optional<Engine::BeatFrame> ReplayDeck::beatFrame(int index) {
    if (mode_ == Mode::Armed) {
        // The frame that builds the scene again: the tape's first.
        if (index > 0) return std::nullopt;
        return Engine::BeatFrame{tape_.frames[0].dt, true, tape_.startScale};
    }
    if (mode_ != Mode::Playing) return std::nullopt;
    if (index == 0 && paused && !skipping_) {
        if (onStill) onStill();
        return std::nullopt;
    }
    const int frames = skipping_ ? 60 : speed < 1 ? 1 : speed;
    if (index >= frames || next_ >= tape_.frames.size()) return std::nullopt;
    const TapeFrame& f = tape_.frames[next_++];
    feedFrame(engine_.input(), f);
    const bool last = index + 1 == frames || next_ >= tape_.frames.size();
    if (next_ >= tape_.frames.size()) endPlaying();
    return Engine::BeatFrame{f.dt, last, -1};
}

void ReplayDeck::endPlaying() {
    mode_ = Mode::RunOut;
    skipping_ = false;
    paused = false;
    engine_.input().divertTo(nullptr);
    engine_.setFrameTimes({});
}

void ReplayDeck::stop() {
    if (mode_ == Mode::Playing || mode_ == Mode::Armed) endPlaying();
}

void ReplayDeck::leave() {
    if (mode_ == Mode::Off) return;
    endPlaying();
    mode_ = Mode::Off;
    if (auto* ads = engine_.system<ads::AdNetworks>()) ads->hold(false);
    engine_.prefs().endScratch();
}

}  // namespace nw
