// Scripted input: the events of an input file as plain data.
//
// One event a line; '#' starts a comment; blank lines are skipped.
//   <AT> key-down KEY | key-up KEY | tap X Y | press NAME | axis NAME VALUE
// and, as recordings write them (--record), the device-level events and frame times:
//   <AT> pointer X Y | scroll AMOUNT | touch FINGER began|moved|stationary|ended|canceled X Y
//   <frame>f dt SECONDS   the unscaled time of that frame in a headless replay
// and, as saved replays write it, one line that starts the replayed run:
//   <AT> replay SCENE CONTENT PHASE SCALE [KEY=INT ...]
//     SCENE the build index to load, CONTENT the 16-hex-digit digest of the content the run
//     was driven on, PHASE the fixed steps' phase and SCALE the time scale it started at,
//     then the saved settings it started with (written only into the replay's scratch) and
//     "bindings=TEXT", the control bindings it was driven with.
// AT is "<frame>f" (frames count from 1) or "<seconds>s" of unscaled time. X Y are in the
// 1280x720 reference layout, origin top-left. NAME may hold spaces ("axis Mouse X 0.5": the
// last word is the value).
//
// When an event applies: before frame N for "Nf"; for "Ts", before the first frame whose
// start time (the unscaled time elapsed before it, 0 for frame 1) is at least T, so "0s" is
// frame 1 and, at 1/60 s a frame, "1s" is frame 61. Events due before the same frame apply
// in file order. What they do then is in ScriptFeeder.h.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Keys.h"

namespace nw::app {

enum class ScriptAction {
    KeyDown,
    KeyUp,
    Tap,
    Press,
    Axis,
    Pointer,
    Scroll,
    Touch,
    FrameTime,
    Replay
};

struct ScriptEvent {
    bool atFrame = true;  // else at a time
    long frame = 0;       // when atFrame, 1-based
    double seconds = 0;   // when not
    ScriptAction action = ScriptAction::KeyDown;
    Key key = Key::None;  // key-down, key-up
    float x = 0, y = 0;   // tap, reference coordinates
    std::string name;     // press: object name; axis: axis name
    float value = 0;      // axis, scroll, frame time
    int finger = 0;       // touch
    TouchPhase phase = TouchPhase::Began;
    // replay: the scene, content, phase (value is the scale) and settings
    int scene = 0;
    uint64_t content = 0;
    double stepPhase = 0;
    std::vector<std::pair<std::string, int>> settings;
    std::string bindings;  // empty: the player's own
    int line = 0;          // where it was written, for messages
};

using ScriptParse = std::variant<std::vector<ScriptEvent>, std::string>;

// `fileName` only labels errors: "<fileName>:<line>: <reason>".
ScriptParse parseInputScript(const std::string& text, const std::string& fileName);
// Reads and parses a file; an unreadable file is an error too.
ScriptParse readInputScript(const std::string& path);

}  // namespace nw::app
