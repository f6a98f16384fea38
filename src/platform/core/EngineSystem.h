// A subsystem the engine drives at fixed points of its frame: physics, input devices,
// animation, rendering, audio. Each hook is optional.
#pragma once

namespace nw {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // One physics step of `dt`, including its trigger/collision/joint callbacks.
    virtual void fixedStep(float /*dt*/) {}
    // Input of this frame becomes visible (before update).
    virtual void beginFrame() {}
    // Animations advance (after delayed calls and routines, before lateUpdate).
    virtual void animate(float /*dt*/) {}
    virtual void render() {}
    // After a scene's behaviours have woken (a navigation bake, for example).
    virtual void sceneLoaded(Scene&) {}
    virtual void sceneUnloading(Scene&) {}
};

}  // namespace nw
