// The engine: one frame in its fixed order, over the modules that keep the objects, the
// scenes, the scheduled calls and routines, and the lifecycle rules; the systems it drives
// (physics, rendering...) and the services the app registers (store, input).
// One engine runs at a time; Engine::current() is the running one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AppSettings.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/FrameClock.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/ServiceSlots.h"
#include "platform/core/SystemList.h"

namespace nw {

class PrefStore;
class InputState;

// The application settings (targetFrameRate, qualityLevel, platform, dataDir,
// quitRequested) are read and written on the engine itself.
class Engine : public AppSettings {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    // Scenes.
    void registerScene(int buildIndex, std::string name, SceneBuilder builder) {
        scenes_.registerScene(buildIndex, std::move(name), std::move(builder));
    }
    void loadScene(int buildIndex) { scenes_.loadScene(buildIndex); }
    void loadScene(const std::string& name) { scenes_.loadScene(name); }
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex, int frames = 3) {
        return scenes_.loadSceneAsync(buildIndex, frames);
    }
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name, int frames = 3) {
        return scenes_.loadSceneAsync(name, frames);
    }
    // The most recent asynchronous load still in progress, or null.
    std::shared_ptr<AsyncLoad> pendingAsyncLoad() const { return scenes_.pendingAsyncLoad(); }
    Scene& activeScene() { return scenes_.active(); }
    Scene& persistentScene() { return scenes_.persistent(); }
    bool hasScene(int buildIndex) const { return scenes_.hasScene(buildIndex); }
    int sceneCount() const { return scenes_.sceneCount(); }
    // Builds a scene now, outside the frame loop (tests and tools); it wakes at once.
    Scene& buildScene(const std::string& name, const SceneBuilder& builder) {
        return scenes_.buildScene(name, builder);
    }

    // One frame of `unscaledDt` seconds of real time (one beat of the loop: see setFrameTimes).
    void frame(float unscaledDt);
    void runFrames(int count, float unscaledDt);
    // While set, stands in for the loop's frame times (a replay plays its run's): asked
    // before each frame of a beat of the loop (index from 0, with the beat's real time), it
    // gives that frame's time and whether it is the beat's last, the one drawn; nothing at
    // index 0 holds the world still, drawn but not advanced.
    struct BeatFrame {
        float dt = 0;
        bool last = true;
        float timeScale = -1;  // set before the frame when not negative
    };
    using FrameTimes = std::function<std::optional<BeatFrame>(float realDt, int index)>;
    void setFrameTimes(FrameTimes times) { frameTimes_ = std::move(times); }
    // The time the fixed steps carry over to the next frame: a replay starts its run's first
    // frame from the same phase of the steps.
    double fixedStepPhase() const { return clock_.accumulator; }
    void setFixedStepPhase(double phase) { clock_.accumulator = phase; }

    // Time.
    float deltaTime() const { return clock_.inFixed ? clock_.fixedDelta : clock_.delta; }
    float unscaledDeltaTime() const { return clock_.unscaledDelta; }
    float fixedDeltaTime() const { return clock_.fixedDelta; }
    double time() const { return clock_.now(); }
    double unscaledTime() const { return clock_.unscaledTime; }
    float timeScale() const { return clock_.timeScale; }
    // The time scale this frame's time was scaled by (the game may have changed it since).
    float frameTimeScale() const { return clock_.frameScale; }
    void setTimeScale(float s) { clock_.timeScale = s < 0 ? 0 : s; }
    long frameCount() const { return clock_.frame; }
    long fixedStepCount() const { return clock_.fixedSteps; }
    Phase phase() const { return clock_.phase; }

    // Services. The saved store and the input state are defined with them (store/, input/):
    // the app registers its own, or the first use makes the default one.
    PrefStore& prefs();
    void setPrefs(std::unique_ptr<PrefStore> store);
    InputState& input();
    ServiceSlots& services() { return services_; }

    // Systems, driven at their points of the frame, in the order added.
    template <class T>
    T& addSystem(std::unique_ptr<T> s) {
        return systems_.add(std::move(s));
    }
    template <class T>
    T* system() const {
        return systems_.find<T>();
    }

    // Look-ups over the loaded scenes, in creation order.
    template <class T>
    T* findObjectOfType() const {
        return objects_.findObjectOfType<T>();
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        return objects_.findObjectsOfType<T>();
    }
    const std::vector<GameObject*>& allObjects() const { return objects_.allObjects(); }

    // Called by objects and components (not by game code).
    void objectCreated(GameObject& obj) { objects_.addObject(obj); }
    void objectDestroyed(GameObject&) {}
    void componentAttached(Component& c) { lifecycle_.componentAttached(c); }
    void componentDestroyed(Component&) {}
    void activeChanged(GameObject& obj) { lifecycle_.activeChanged(obj); }
    void behaviourEnabledChanged(Behaviour& b) { lifecycle_.behaviourEnabledChanged(b); }
    void requestDestroy(Object& target, float delay) { lifecycle_.requestDestroy(target, delay); }
    void moveToPersistent(GameObject& obj) { scenes_.moveToPersistent(obj); }
    // Moves a hierarchy into another scene (an object belongs to the scene of its root).
    void moveSubtree(GameObject& root, Scene& to) { scenes_.moveSubtree(root, to); }
    GameObject& instantiate(const Template& t, Transform* parent, const Vec3* pos,
                            const Quat* rot) {
        return lifecycle_.instantiate(scenes_.active(), t, parent, pos, rot);
    }

    // Delayed calls.
    void scheduleInvoke(Behaviour& b, const void* key, std::function<void(Behaviour&)> fn,
                        float seconds, float rate) {
        scheduler_.scheduleInvoke(b, key, std::move(fn), seconds, rate);
    }
    bool hasInvoke(const Behaviour& b, const void* key) const {
        return scheduler_.hasInvoke(b, key);
    }
    void dropInvokes(const Behaviour& b, const void* key) { scheduler_.dropInvokes(b, key); }
    size_t pendingInvokes() const { return scheduler_.pendingInvokes(); }

    // Routines.
    RoutineHandle startRoutine(Behaviour& owner, const std::shared_ptr<RoutineCore>& core) {
        return scheduler_.startRoutine(owner, core);
    }
    void stopRoutine(const std::shared_ptr<RoutineCore>& core) { scheduler_.stopRoutine(core); }
    void stopRoutinesOf(ObjectId behaviour) { scheduler_.stopRoutinesOf(behaviour); }
    void registerWait(RoutineCore& core, WaitKind kind, double seconds) {
        scheduler_.registerWait(core, kind, seconds);
    }
    void registerUntil(RoutineCore& core, std::function<bool()> predicate) {
        scheduler_.registerUntil(core, std::move(predicate));
    }
    bool startChild(RoutineCore& parent, const std::shared_ptr<RoutineCore>& child) {
        return scheduler_.startChild(parent, child);
    }
    size_t runningRoutines() const { return scheduler_.runningRoutines(); }
    // Whether `parent` is one of the routines awaiting `child`.
    bool awaits(const RoutineCore& parent, const RoutineCore& child) const {
        return scheduler_.awaits(parent, child);
    }

    Scheduler& scheduler() { return scheduler_; }

private:
    void runFrame(float unscaledDt, bool draw, float timeScale = -1);
    void drawStill();

    // Declared first so they go last: hooks and systems may use them while they go.
    ServiceSlots services_;
    // What makes this frame's input visible, run at the input step before the systems'; set
    // when the input service is made.
    std::function<void(float)> inputStep_;
    FrameClock clock_;
    ObjectRegistry objects_;
    Scheduler scheduler_{clock_};
    Lifecycle lifecycle_{objects_, scheduler_, clock_};
    SystemList systems_;
    SceneManager scenes_{lifecycle_, systems_};
    FrameTimes frameTimes_;
};

// Shorthands for game code.
PrefStore& prefs();
template <class T>
T* findObjectOfType() {
    return Engine::current().findObjectOfType<T>();
}
template <class T>
std::vector<T*> findObjectsOfType() {
    return Engine::current().findObjectsOfType<T>();
}

}  // namespace nw
