// A run's input as the game heard it, from the frame its scene was built: where the input
// stood then (keys held, axes, the pointer, what was queued for that frame) and the fixed
// steps' phase, then each frame's time with the events queued before it. Plain data, made by
// TapeRecorder and played by ReplayDeck; written out it is an input script (--input).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/Input.h"

namespace nw {

struct TapeEvent {
    enum class Kind { Key, Pointer, Scroll, Axis, Touch } kind = Kind::Key;
    Key key = Key::None;
    bool down = false;
    Vec2 at;  // screen pixels, as queued
    float value = 0;
    std::string axis;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
};

struct TapeFrame {
    float dt = 0;
    std::vector<TapeEvent> events;  // queued before this frame
};

struct InputTape {
    // What the run starts from (frame 0's events are already in its queues).
    InputState start;
    double fixedPhase = 0;
    float startScale = 1;  // the time scale of the first frame
    std::vector<TapeFrame> frames;
    // Cut at the length bound: not the whole run, so not to be replayed.
    bool cut = false;
    // The scene the run was driven in, the saved settings it was started with, and a digest
    // of the content it was driven on; the game fills these in.
    int scene = 0;
    std::vector<std::pair<std::string, int>> settings;
    // Saved texts it was started with (an empty one: not saved), for a replay in the same
    // run; a script carries only the settings.
    std::vector<std::pair<std::string, std::string>> texts;
    uint64_t content = 0;
};

// An hour of frames at 60 a second.
inline constexpr size_t kMaxTapeFrames = 60 * 60 * 60;

// Puts a frame's events into the game's input (inside a TapeFeed, so a diverted input takes
// them).
void feedFrame(InputState& in, const TapeFrame& frame);

// The tape as an input script that `--headless --input FILE` plays from the start of the
// program: the held keys, axes and pointer of the start at frame 1, then at frame 2 a
// "replay" line naming the scene (built in that frame), the content, the steps' phase, the
// settings and the bindings, and from there each frame's events and "dt". Pointer positions go into
// the 1280x720 layout.
std::string tapeScript(const InputTape& tape);

}  // namespace nw
