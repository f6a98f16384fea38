// Playing a tape frame into the input, and writing a tape as an input script.
#include "platform/replay/InputTape.h"

#include <cstdio>

#include "platform/replay/ScriptWords.h"
#include "platform/ui/UiRect.h"

namespace nw {
namespace {

// Writes events as script lines stamped with one frame.
class ScriptLines final : public InputObserver {
public:
    // Keeps a reference to out, so the string must outlive this object.
    ScriptLines(std::string& out, Vec2 screen) : out_(out), screen_(screen) {}
    // Stamped on each line written from now on; the caller moves it forward.
    long frame = 1;

    void key(Key k, bool down) override {
        line(std::string(down ? "key-down " : "key-up ") + keyName(k));
    }
    void pointer(Vec2 p) override { line("pointer " + reference(p)); }
    void scroll(float amount) override { line("scroll " + scriptNumber(amount)); }
    void axis(const std::string& name, float value) override {
        line("axis " + name + " " + scriptNumber(value));
    }
    void touch(int finger, Vec2 p, TouchPhase phase) override {
        line("touch " + std::to_string(finger) + " " + touchPhaseWord(phase) + " " + reference(p));
    }
    void line(const std::string& event) { out_ += std::to_string(frame) + "f " + event + "\n"; }

private:
    // Scales to the 1280x720 layout and flips y: on a 1920x1080 screen, (960, 270) becomes x = 0.5
    // * 1280 = 640 and y = (1 - 0.25) * 720 = 540. A screen without size gives 0 instead of
    // dividing by zero.
    std::string reference(Vec2 p) const {
        const double x = screen_.x > 0 ? p.x / screen_.x * kReferenceWidth : 0;
        const double y = screen_.y > 0 ? (1.0 - p.y / screen_.y) * kReferenceHeight : 0;
        return scriptNumber(x) + " " + scriptNumber(y);
    }
    std::string& out_;
    Vec2 screen_;
};

// The counterpart of feedFrame for an observer: a new event kind needs a case in both.
void tell(InputObserver& o, const TapeEvent& e) {
    switch (e.kind) {
        case TapeEvent::Kind::Key:
            return o.key(e.key, e.down);
        case TapeEvent::Kind::Pointer:
            return o.pointer(e.at);
        case TapeEvent::Kind::Scroll:
            return o.scroll(e.value);
        case TapeEvent::Kind::Axis:
            return o.axis(e.axis, e.value);
        case TapeEvent::Kind::Touch:
            return o.touch(e.finger, e.at, e.phase);
    }
}

}  // namespace

void feedFrame(InputState& in, const TapeFrame& frame) {
    // Has to live until the last event is queued, which is why it is a named local and not a
    // temporary.
    InputState::TapeFeed feed(in);
    for (const TapeEvent& e : frame.events) {
        switch (e.kind) {
            case TapeEvent::Kind::Key:
                in.queueKey(e.key, e.down);
                break;
            case TapeEvent::Kind::Pointer:
                in.queuePointer(e.at);
                break;
            case TapeEvent::Kind::Scroll:
                in.queueScroll(e.value);
                break;
            case TapeEvent::Kind::Axis:
                in.queueAxis(e.axis, e.value);
                break;
            case TapeEvent::Kind::Touch:
                in.queueTouch(e.finger, e.at, e.phase);
                break;
        }
    }
}

// Everything is appended to out through lines, so the order of the calls is the order in the
// script. The replay text is put together first but written only after the held input of frame 1.
std::string tapeScript(const InputTape& tape) {
    char content[32];
    // Sixteen hex digits padded with zeros, so 255 becomes 00000000000000ff; with the terminator
    // that takes 17 of the 32 bytes.
    std::snprintf(content, sizeof content, "%016llx",
                  static_cast<unsigned long long>(tape.content));
    std::string out =
        "# nitroway replay: run it with nitroway --headless --input FILE\n"
        "# (the replay line below starts the run: it changes nothing that is saved)\n";
    ScriptLines lines(out, tape.start.screenSize);
    std::string replay = "replay " + std::to_string(tape.scene) + " " + content + " " +
                         scriptNumber(tape.fixedPhase) + " " + scriptNumber(tape.startScale);
    for (const auto& [key, value] : tape.settings)
        replay += " " + key + "=" + std::to_string(value);
    // The keys as they were bound, so the same presses do the same on another player's game.
    replay += " bindings=" + tape.start.bindings.text();
    // The start's held input, in place a frame before the scene is built.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        if (tape.start.key(static_cast<Key>(k))) lines.key(static_cast<Key>(k), true);
    lines.pointer(tape.start.mousePosition());
    for (const auto& [name, value] : tape.start.setAxes()) lines.axis(name, value);
    lines.frame = 2;
    // Goes out ahead of the first tape frame's events, which share its frame number, so the run is
    // started before they are read.
    lines.line(replay);
    for (size_t i = 0; i < tape.frames.size(); ++i) {
        // Tape frame 0 is script frame 2, the one of the replay line, and tape frame 5 is script
        // frame 7.
        lines.frame = static_cast<long>(i) + 2;
        // Input already queued when the tape began lives in start, not in frames[0], so it is
        // written out here ahead of that frame's own events.
        if (i == 0) tape.start.tellQueued(lines);
        for (const TapeEvent& e : tape.frames[i].events) tell(lines, e);
        // Written for frames without events too, so each one keeps its recorded length.
        lines.line("dt " + scriptNumber(tape.frames[i].dt));
    }
    return out;
}

}  // namespace nw
