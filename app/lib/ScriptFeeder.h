// Plays scripted input into a running engine: used as RunOptions::beforeFrame, it queues
// each event before the frame it names (timing rule in InputScript.h), so the event is
// visible at that frame's input step.
//
// What each event does:
//  key-down/key-up K  queues the key edge.
//  tap X Y            reference 1280x720 (origin top-left) scaled to the input's screenSize
//                     (origin bottom-left): the pointer moves there, Mouse0 and finger 0 go
//                     down that frame and up the next.
//  press NAME         clicks the Button of the first active object named NAME, as a
//                     player's click would; if there is none, or it cannot be clicked now,
//                     an INFO line says so and the script goes on.
//  axis NAME V        holds the named axis at V until changed.
//  pointer, scroll, touch   queue that device event (coordinates as for tap).
//  dt                 nothing here: the run loop takes it as the frame's time.
//  replay ...         arms the replay deck for the scene it names (loaded now, built in this
//                     frame), writes its settings into the store's scratch layer and sets the
//                     time scale the run started at.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "InputScript.h"
#include "platform/math/Math.h"

namespace nw {
class Engine;
}

namespace nw::app {

// Reference layout point (origin top-left) to screen pixels (origin bottom-left).
Vec2 referenceToScreen(float x, float y, Vec2 screenSize);

class ScriptFeeder {
public:
    explicit ScriptFeeder(std::vector<ScriptEvent> events);

    // `frame` is the frame about to run (1-based), `unscaledTime` the time elapsed before it.
    void operator()(Engine& engine, long frame, double unscaledTime);

    // Events not applied yet.
    size_t pending() const { return pending_; }

    // Told of each press as it is applied (a press is no device input, so a recording of
    // the run hears of it here).
    std::function<void(const std::string& name)> pressed;

private:
    std::vector<ScriptEvent> events_;
    // Indices into events_, in the order they come due; the heads are the next ones.
    std::vector<size_t> byFrame_, byTime_;
    size_t frameHead_ = 0, timeHead_ = 0;
    size_t pending_ = 0;
    std::vector<Vec2> releases_;  // taps to lift at the next frame
};

}  // namespace nw::app
