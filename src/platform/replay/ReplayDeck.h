// Records the input of a run and plays it back: the engine's replay service. Recording
// starts as a replayable scene is built and keeps each frame's time and input on a tape.
// Played back, the same scene is built again from the tape's start and frame for frame gets
// the tape's input and times while the player's own input goes to the deck's controls
// (pause, speed, skip to the end); the store takes changes in its scratch layer and no ad
// shows, so a replay leaves nothing behind. Once the tape runs out the game goes on live
// from there, still leaving nothing behind, until another scene is built.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/replay/InputTape.h"

namespace nw {

class ReplayDeck {
public:
    // The engine's deck, made at first use.
    static ReplayDeck& of(Engine& engine);
    explicit ReplayDeck(Engine& engine);
    ~ReplayDeck();
    ReplayDeck(const ReplayDeck&) = delete;
    ReplayDeck& operator=(const ReplayDeck&) = delete;

    // Told before each scene is built, `replayable` when its runs may be replayed: an armed
    // replay starts playing there; else any replay ends and, for a replayable scene, a
    // recording starts.
    void sceneStarting(int buildIndex, bool replayable);

    // Recording.
    bool recording() const { return recorder_ != nullptr; }
    // Ends the recording; the tape is kept for playing and saving.
    void stopRecording();
    // The last tape recorded (its header fields are the game's to fill in).
    InputTape& tape() { return tape_; }
    bool hasTape() const { return !tape_.frames.empty() && !tape_.cut; }

    // Playing: from the next scene built, which should be the tape's (the caller loads it).
    void arm();
    // A replay given as a script (--input) brings its own input and frame times: the next
    // scene built starts from `fixedPhase`, leaving nothing behind, and must match `content`.
    void armScript(uint64_t content, double fixedPhase,
                   std::optional<Bindings> bindings = std::nullopt);
    // A replay is on: armed, playing, or run out with its scene still there.
    bool replaying() const { return mode_ != Mode::Off; }
    // The tape is still feeding the game.
    bool playing() const { return mode_ == Mode::Playing; }
    // The content the replay was made on.
    uint64_t content() const { return content_; }
    // The replay came as a script (--input).
    bool scripted() const { return scripted_; }
    // Stops feeding (the replay does not fit the content): the game's input is the player's
    // again; it still leaves nothing behind.
    void stop();

    // The controls of a replay.
    bool paused = false;
    int speed = 1;  // frames of the tape a frame of the loop
    void skipToEnd() { skipping_ = true; }
    size_t framesPlayed() const { return next_; }
    size_t framesTotal() const { return tape_.frames.size(); }
    // The player's key presses while the tape plays (and while paused, when no behaviour runs).
    std::function<void(Key)> onKey;
    // Each frame of the loop held still by the pause, after onKey.
    std::function<void()> onStill;
    // The player's primary pointer (the mouse's left button, or the first finger down) going
    // down or up at `screenPos` (pixels, origin bottom-left) while the tape plays or is
    // paused: the replay bar's buttons answer it, as the tape's own taps must not.
    std::function<void(Vec2 screenPos, bool down)> onPress;

private:
    enum class Mode { Off, Armed, ArmedScript, Playing, RunOut };
    class Recorder;
    class Controls;

    std::optional<Engine::BeatFrame> beatFrame(int index);
    void beginPlaying();
    void endPlaying();
    void leave();

    Engine& engine_;
    Mode mode_ = Mode::Off;
    InputTape tape_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<Controls> controls_;
    uint64_t content_ = 0;
    double scriptPhase_ = 0;
    std::optional<Bindings> scriptBindings_;
    size_t next_ = 0;
    bool skipping_ = false;
    bool scripted_ = false;
};

}  // namespace nw
