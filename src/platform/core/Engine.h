// The engine: scenes, the frame loop in its fixed order, time, delayed calls, waiting
// routines, deferred destruction and the systems (physics, input, rendering...) it drives.
// One engine runs at a time; Engine::current() is the running one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace nw {

class PrefStore;
class InputState;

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

struct AsyncLoad {
    float progress = 0;  // 0 to 1
    bool isDone = false;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    // Scenes.
    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    void loadScene(int buildIndex);
    void loadScene(const std::string& name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex, int frames = 3);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name, int frames = 3);
    // The most recent asynchronous load still in progress, or null.
    std::shared_ptr<AsyncLoad> pendingAsyncLoad() const {
        return asyncLoads_.empty() ? nullptr : asyncLoads_.back().op;
    }
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    bool hasScene(int buildIndex) const;
    int sceneCount() const { return static_cast<int>(registry_.size()); }
    // Builds a scene now, outside the frame loop (tests and tools); it wakes at once.
    Scene& buildScene(const std::string& name, const SceneBuilder& builder);

    // One frame of `unscaledDt` seconds of real time.
    void frame(float unscaledDt);
    void runFrames(int count, float unscaledDt);

    // Time.
    float deltaTime() const;
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float fixedDeltaTime() const { return fixedDelta_; }
    double time() const { return inFixed_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    long frameCount() const { return frame_; }
    long fixedStepCount() const { return fixedSteps_; }
    Phase phase() const { return phase_; }

    // Application settings behaviours read.
    int targetFrameRate = -1;
    int qualityLevel = 1;
    std::string platform = "desktop";  // "android" takes the touch branches
    std::string dataDir;
    std::string contentDir;  // levels, vehicles, screens: set by whoever starts the engine
    bool quitRequested = false;

    PrefStore& prefs();
    void setPrefs(std::unique_ptr<PrefStore> store);
    InputState& input() { return *input_; }

    // Systems, driven at their points of the frame, in the order added.
    template <class T>
    T& addSystem(std::unique_ptr<T> s) {
        T& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Look-ups over the loaded scenes, in creation order.
    template <class T>
    T* findObjectOfType() const {
        for (Component* c : components_)
            if (c && matches(*c))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && matches(*c))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    const std::vector<GameObject*>& allObjects() const { return objects_; }

    // Called by objects and components (not by game code).
    void objectCreated(GameObject& obj);
    void objectDestroyed(GameObject& obj);
    void componentAttached(Component& c);
    void componentDestroyed(Component& c);
    void activeChanged(GameObject& obj);
    void behaviourEnabledChanged(Behaviour& b);
    void requestDestroy(Object& target, float delay);
    void moveToPersistent(GameObject& obj);
    // Moves a hierarchy into another scene (an object belongs to the scene of its root).
    void moveSubtree(GameObject& root, Scene& to);
    GameObject& instantiate(const Template& t, Transform* parent, const Vec3* pos, const Quat* rot);

    // Delayed calls.
    void scheduleInvoke(Behaviour& b, const void* key, std::function<void(Behaviour&)> fn,
                        float seconds, float rate);
    bool hasInvoke(const Behaviour& b, const void* key) const;
    void dropInvokes(const Behaviour& b, const void* key);
    size_t pendingInvokes() const { return invokes_.size(); }

    // Routines.
    RoutineHandle startRoutine(Behaviour& owner, const std::shared_ptr<RoutineCore>& core);
    void stopRoutine(const std::shared_ptr<RoutineCore>& core);
    void stopRoutinesOf(ObjectId behaviour);
    void registerWait(RoutineCore& core, WaitKind kind, double seconds);
    void registerUntil(RoutineCore& core, std::function<bool()> predicate);
    bool startChild(RoutineCore& parent, const std::shared_ptr<RoutineCore>& child);
    size_t runningRoutines() const;
    // Whether `parent` is one of the routines awaiting `child`.
    bool awaits(const RoutineCore& parent, const RoutineCore& child) const;

private:
    struct SceneEntry {
        int index;
        std::string name;
        SceneBuilder builder;
    };
    struct InvokeEntry {
        double due;
        uint64_t seq;
        ObjectId target;
        const void* key;
        std::function<void(Behaviour&)> fn;
        float rate;
        long regFrame;
        int regPhase;
    };
    struct InvokeOrder {
        bool operator()(const std::pair<double, uint64_t>& a,
                        const std::pair<double, uint64_t>& b) const {
            return a > b;
        }
    };

    bool matches(const Component& c) const;
    bool deferred(const Component& c) const {
        return buildDepth_ > 0 && c.creationSeq() >= buildStart_;
    }
    template <class F>
    void eachLive(F f);
    const SceneEntry* findEntry(int index) const;
    const SceneEntry* findEntry(const std::string& name) const;
    void completeSceneLoad();
    void unloadScene(Scene& scene);
    void buildInto(Scene& scene, SceneBuilder builder);
    void wake(uint64_t fromSeq);
    void wakeBehaviour(Behaviour& b);
    void runPendingStarts();
    void setSubtreeActive(GameObject& root, bool parentActive);
    void retire(const std::vector<GameObject*>& roots, Scene* unloading);
    void destroyComponentNow(Component& c);
    void processDestroys();
    void runInvokes();
    void resumeDue(WaitKind kind);
    void resume(const std::shared_ptr<RoutineCore>& core);
    // Runs a routine just (re)started: from where it stopped, or on waiting for its child.
    void resumeStarted(const std::shared_ptr<RoutineCore>& core);
    void unschedule(RoutineCore& core);
    void listRoutine(const std::shared_ptr<RoutineCore>& core);
    void releaseStopped();
    void compact();
    bool eligible(long regFrame, int regPhase, Phase now) const;
    void stopRoutinesOnObjects(const std::vector<GameObject*>& objs);

    std::vector<SceneEntry> registry_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    // Build indexes, not entries: registering scenes may move the entries.
    std::optional<int> pendingLoad_;
    struct AsyncPending {
        int index;
        int framesLeft;
        int framesTotal;
        std::shared_ptr<AsyncLoad> op;
    };
    std::vector<AsyncPending> asyncLoads_;

    // Creation order; entries of destroyed things read null until the frame's compaction.
    std::vector<GameObject*> objects_;
    std::vector<Component*> components_;
    std::vector<Behaviour*> behaviours_;
    std::vector<uint64_t> behaviourSeqs_;  // parallel to behaviours_, for binary search
    std::vector<uint64_t> componentSeqs_;
    std::vector<uint64_t> objectSeqs_;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<ObjectId> pendingDestroy_;
    struct DelayedDestroy {
        double due;
        ObjectId target;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    bool needsCompact_ = false;
    int buildDepth_ = 0;
    uint64_t buildStart_ = 0;  // first sequence number of the outermost build
    uint64_t nextSeq_ = 1;

    std::map<uint64_t, InvokeEntry> invokes_;
    std::priority_queue<std::pair<double, uint64_t>, std::vector<std::pair<double, uint64_t>>,
                        InvokeOrder>
        invokeQueue_;
    uint64_t nextInvoke_ = 1;

    std::vector<std::shared_ptr<RoutineCore>> routines_;
    int resumingDue_ = 0;  // inside a resumeDue loop over routines_

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<InputState> input_;

    long frame_ = 0;
    long fixedSteps_ = 0;
    Phase phase_ = Phase::Idle;
    float unscaledDelta_ = 0;
    float delta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double accumulator_ = 0;
    float fixedDelta_ = 0.02f;
    float timeScale_ = 1;
    bool inFixed_ = false;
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
