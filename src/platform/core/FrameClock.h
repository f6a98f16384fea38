// Where the frame is and what time it is: the counters and clocks the engine advances each
// frame and that the scheduler and lifecycle read. Plain data, owned by the engine.
#pragma once

namespace nw {

// Where in the frame the engine is; waits remember it so nothing resumes twice a frame.
enum class Phase : int {
    Idle = 0,
    Load = 1,
    Fixed = 2,
    Input = 3,
    Update = 4,
    Delayed = 5,
    Animate = 6,
    LateUpdate = 7,
    Render = 8,
    EndOfFrame = 9,
};

struct FrameClock {
    long frame = 0;
    long fixedSteps = 0;
    Phase phase = Phase::Idle;
    float unscaledDelta = 0;
    float delta = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double accumulator = 0;
    float fixedDelta = 0.02f;
    float timeScale = 1;
    float frameScale = 1;  // the scale of this frame's delta
    bool inFixed = false;

    // The game clock as behaviours read it: the fixed clock inside a fixed step.
    double now() const { return inFixed ? fixedTime : time; }
    // Whether something registered at (regFrame, regPhase) may run at step `at` of this
    // frame: not in the step that registered it.
    bool eligible(long regFrame, int regPhase, Phase at) const {
        return regFrame < frame || regPhase < static_cast<int>(at);
    }
};

}  // namespace nw
