// Advances every Animation and Animator at the frame's animation step, in scaled time.
#pragma once

#include "platform/core/EngineSystem.h"

namespace nw {

class Engine;

class AnimationSystem final : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    void animate(float dt) override;

private:
    Engine& engine_;
};

// Adds it unless the engine has one (both the desktop and the headless runs need it).
void ensureAnimationSystem(Engine& engine);

}  // namespace nw
