// The engine's frame loop and lifecycle rules. The order of one frame:
//  1 scene loads complete, pending starts; 2 fixed steps (fixedUpdate, physics step and its
//  callbacks, fixed-step routines); 3 input; 4 update; 5 delayed calls, then routines;
//  6 animation; 7 lateUpdate; 8 rendering; 9 end-of-frame routines, deferred destroys.
#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"

namespace nw {
namespace {

Engine* gCurrent = nullptr;
constexpr float kMaxDelta = 1.0f / 3.0f;

template <class T>
void nullOut(std::vector<T*>& items, const std::vector<uint64_t>& seqs, uint64_t seq) {
    auto it = std::lower_bound(seqs.begin(), seqs.end(), seq);
    if (it != seqs.end() && *it == seq) items[static_cast<size_t>(it - seqs.begin())] = nullptr;
}

template <class T>
void compactList(std::vector<T*>& items, std::vector<uint64_t>& seqs) {
    size_t w = 0;
    for (size_t r = 0; r < items.size(); ++r) {
        if (items[r]) {
            items[w] = items[r];
            seqs[w] = seqs[r];
            ++w;
        }
    }
    items.resize(w);
    seqs.resize(w);
}

void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children()) collectSubtree(c->gameObject(), out);
}

std::vector<Behaviour*> behavioursOf(const std::vector<GameObject*>& objs) {
    std::vector<Behaviour*> out;
    for (GameObject* o : objs)
        for (const auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
    std::sort(out.begin(), out.end(), [](const Behaviour* a, const Behaviour* b) {
        return a->creationSeq() < b->creationSeq();
    });
    return out;
}

}  // namespace

Engine::Engine()
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, true)),
      active_(std::make_unique<Scene>("Untitled", -1)),
      input_(std::make_unique<InputState>()) {
    if (gCurrent) {
        std::fprintf(stderr, "a second engine was created while one runs\n");
        std::abort();
    }
    gCurrent = this;
    Log::setClock([this] { return frame_; }, [this] { return time(); });
}

Engine::~Engine() {
    // Tear down as a scene unload would, so onDestroy hooks still see a live engine.
    if (active_) unloadScene(*active_);
    if (persistent_) unloadScene(*persistent_);
    for (auto& r : routines_) r->listed = false;
    routines_.clear();
    invokes_.clear();
    systems_.clear();
    Log::setClock(nullptr, nullptr);
    gCurrent = nullptr;
}

Engine& Engine::current() {
    if (!gCurrent) {
        std::fprintf(stderr, "no engine is running\n");
        std::abort();
    }
    return *gCurrent;
}

bool Engine::hasCurrent() {
    return gCurrent != nullptr;
}

PrefStore& Engine::prefs() {
    if (!prefs_) {
        if (dataDir.empty()) {
            std::fprintf(stderr, "the saved store was used before a data folder was set\n");
            std::abort();
        }
        prefs_ = std::make_unique<PrefStore>(dataDir);
    }
    return *prefs_;
}

void Engine::setPrefs(std::unique_ptr<PrefStore> store) {
    prefs_ = std::move(store);
}

PrefStore& prefs() {
    return Engine::current().prefs();
}

float Engine::deltaTime() const {
    return inFixed_ ? fixedDelta_ : delta_;
}

// ---- scenes -------------------------------------------------------------------------

void Engine::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    for (auto& e : registry_) {
        if (e.index == buildIndex) {
            e.name = std::move(name);
            e.builder = std::move(builder);
            return;
        }
    }
    registry_.push_back(SceneEntry{buildIndex, std::move(name), std::move(builder)});
}

const Engine::SceneEntry* Engine::findEntry(int index) const {
    for (const auto& e : registry_)
        if (e.index == index) return &e;
    return nullptr;
}

const Engine::SceneEntry* Engine::findEntry(const std::string& name) const {
    for (const auto& e : registry_)
        if (e.name == name) return &e;
    return nullptr;
}

bool Engine::hasScene(int buildIndex) const {
    return findEntry(buildIndex) != nullptr;
}

void Engine::loadScene(int buildIndex) {
    if (findEntry(buildIndex))
        pendingLoad_ = buildIndex;
    else
        Log::error("scene " + std::to_string(buildIndex) + " is not registered");
}

void Engine::loadScene(const std::string& name) {
    if (const SceneEntry* e = findEntry(name))
        pendingLoad_ = e->index;
    else
        Log::error("scene '" + name + "' is not registered");
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(int buildIndex, int frames) {
    auto op = std::make_shared<AsyncLoad>();
    if (!findEntry(buildIndex)) {
        Log::error("scene " + std::to_string(buildIndex) + " is not registered");
        return op;
    }
    asyncLoads_.push_back(AsyncPending{buildIndex, std::max(1, frames), std::max(1, frames), op});
    return op;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(const std::string& name, int frames) {
    const SceneEntry* e = findEntry(name);
    if (!e) {
        Log::error("scene '" + name + "' is not registered");
        return std::make_shared<AsyncLoad>();
    }
    return loadSceneAsync(e->index, frames);
}

void Engine::completeSceneLoad() {
    for (size_t i = 0; i < asyncLoads_.size();) {
        AsyncPending& a = asyncLoads_[i];
        --a.framesLeft;
        a.op->progress = 0.9f * static_cast<float>(a.framesTotal - a.framesLeft) /
                         static_cast<float>(a.framesTotal);
        if (a.framesLeft <= 0) {
            pendingLoad_ = a.index;
            a.op->progress = 1;
            a.op->isDone = true;
            asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    if (!pendingLoad_) return;
    int index = *pendingLoad_;
    pendingLoad_.reset();
    const SceneEntry* e = findEntry(index);
    if (!e) return;  // entries are replaced, never removed; kept for safety
    std::string name = e->name;
    SceneBuilder builder = e->builder;  // the builder may register scenes
    unloadScene(*active_);
    active_ = std::make_unique<Scene>(name, index);
    buildInto(*active_, std::move(builder));
}

Scene& Engine::buildScene(const std::string& name, const SceneBuilder& builder) {
    unloadScene(*active_);
    active_ = std::make_unique<Scene>(name, -1);
    buildInto(*active_, builder);
    return *active_;
}

void Engine::buildInto(Scene& scene, SceneBuilder builder) {
    uint64_t start = nextSeq_;
    if (buildDepth_++ == 0) buildStart_ = start;
    builder(scene);
    if (--buildDepth_ == 0) wake(start);
    for (auto& s : systems_) s->sceneLoaded(scene);
}

void Engine::unloadScene(Scene& scene) {
    for (auto& s : systems_) s->sceneUnloading(scene);
    if (scene.objects_.empty()) return;
    retire(scene.rootObjects(), &scene);
}

void Engine::moveToPersistent(GameObject& obj) {
    if (obj.transform().parent()) {
        Log::error("dontDestroyOnLoad needs a root object; " + obj.name() + " has a parent");
        return;
    }
    moveSubtree(obj, *persistent_);
}

void Engine::moveSubtree(GameObject& root, Scene& to) {
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        Scene& from = *o->scene_;
        if (&from == &to) continue;
        auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                               [&](const auto& p) { return p.get() == o; });
        if (it == from.objects_.end()) continue;
        to.objects_.push_back(std::move(*it));
        from.objects_.erase(it);
        o->scene_ = &to;
    }
}

// ---- objects and components ------------------------------------------------------------

void Engine::objectCreated(GameObject& obj) {
    obj.seq_ = nextSeq_++;
    objects_.push_back(&obj);
    objectSeqs_.push_back(obj.seq_);
    Transform& t = obj.transform();
    t.seq_ = nextSeq_++;
    components_.push_back(&t);
    componentSeqs_.push_back(t.seq_);
}

void Engine::objectDestroyed(GameObject&) {}

void Engine::componentAttached(Component& c) {
    c.seq_ = nextSeq_++;
    components_.push_back(&c);
    componentSeqs_.push_back(c.seq_);
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    behaviours_.push_back(b);
    behaviourSeqs_.push_back(b->seq_);
    if (!deferred(*b) && c.gameObject().activeInHierarchy()) wakeBehaviour(*b);
}

void Engine::componentDestroyed(Component&) {}

bool Engine::matches(const Component& c) const {
    if (!c.gameObject().activeInHierarchy()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->enabled();
    return true;
}

void Engine::wake(uint64_t fromSeq) {
    auto it = std::lower_bound(behaviourSeqs_.begin(), behaviourSeqs_.end(), fromSeq);
    // Index loop: waking may create more behaviours, which are woken in turn.
    for (size_t i = static_cast<size_t>(it - behaviourSeqs_.begin()); i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->gameObject().activeInHierarchy()) wakeBehaviour(*b);
    }
}

void Engine::wakeBehaviour(Behaviour& b) {
    if (!b.awoken_) {
        b.awoken_ = true;
        b.awake();
        if (!b.gameObject().activeInHierarchy()) return;
    }
    if (b.enabled_ && !b.live_) {
        b.live_ = true;
        b.onEnable();
        if (!b.started_) pendingStart_.push_back(Ref<Behaviour>(b));
    }
}

void Engine::behaviourEnabledChanged(Behaviour& b) {
    if (!b.awoken_ || !b.gameObject().activeInHierarchy()) return;
    if (b.enabled_) {
        if (!b.live_) {
            b.live_ = true;
            b.onEnable();
            if (!b.started_) pendingStart_.push_back(Ref<Behaviour>(b));
        }
    } else if (b.live_) {
        b.live_ = false;
        b.onDisable();
    }
}

void Engine::activeChanged(GameObject& obj) {
    Transform* p = obj.transform().parent();
    setSubtreeActive(obj, p ? p->gameObject().activeInHierarchy() : true);
}

void Engine::setSubtreeActive(GameObject& root, bool parentActive) {
    std::vector<GameObject*> on, off;
    auto walk = [&](auto& self, GameObject& o, bool pa) -> void {
        bool now = pa && o.activeSelf_;
        if (now != o.activeInHierarchy_) {
            o.activeInHierarchy_ = now;
            (now ? on : off).push_back(&o);
        }
        for (Transform* c : o.transform().children()) self(self, c->gameObject(), now);
    };
    walk(walk, root, parentActive);
    if (!off.empty()) {
        for (Behaviour* b : behavioursOf(off)) {
            if (b->live_) {
                b->live_ = false;
                b->onDisable();
            }
        }
        stopRoutinesOnObjects(off);
    }
    if (!on.empty()) {
        for (Behaviour* b : behavioursOf(on))
            if (!deferred(*b) && b->gameObject().activeInHierarchy()) wakeBehaviour(*b);
    }
}

GameObject& Engine::instantiate(const Template& t, Transform* parent, const Vec3* pos,
                                const Quat* rot) {
    uint64_t start = nextSeq_;
    if (buildDepth_++ == 0) buildStart_ = start;
    GameObject& root = t(*active_);
    if (parent) root.transform().setParent(parent, false);
    if (pos) root.transform().setPosition(*pos);
    if (rot) root.transform().setRotation(*rot);
    if (--buildDepth_ == 0) wake(start);
    return root;
}

void Engine::runPendingStarts() {
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].get();
        if (!b || b->started_ || !b->awoken_) continue;
        if (!b->enabled_ || !b->gameObject().activeInHierarchy()) continue;
        b->started_ = true;
        b->start();
    }
    pendingStart_.clear();
}

template <class F>
void Engine::eachLive(F f) {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->enabled_ && b->gameObject().activeInHierarchy_) f(*b);
    }
}

// ---- destruction ----------------------------------------------------------------------

void Engine::requestDestroy(Object& target, float delay) {
    if (delay > 0) {
        delayedDestroys_.push_back(DelayedDestroy{time_ + delay, target.id()});
        return;
    }
    if (auto* o = dynamic_cast<GameObject*>(&target)) o->destroyPending_ = true;
    pendingDestroy_.push_back(target.id());
}

void Engine::processDestroys() {
    while (!pendingDestroy_.empty()) {
        std::vector<ObjectId> batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // Objects go together, so a frame that destroys many pays for one pass over the lists.
        std::vector<GameObject*> roots;
        for (ObjectId id : batch) {
            Object* o = detail::resolve(id);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                roots.push_back(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                if (!c->gameObject().destroyPending_) destroyComponentNow(*c);
            }
        }
        if (!roots.empty()) retire(roots, nullptr);
    }
}

void Engine::retire(const std::vector<GameObject*>& roots, Scene* unloading) {
    // Everything under the roots (and, for an unloading scene, everything in it) goes, including
    // what the hooks below make there; hooks that keep making objects are cut off after a few
    // rounds and the rest goes without hooks.
    std::vector<GameObject*> doomed;
    std::unordered_set<const GameObject*> inDoomed;
    auto gather = [&] {
        std::vector<GameObject*> found;
        for (GameObject* r : roots)
            if (inDoomed.insert(r).second) doomed.push_back(r);
        if (unloading)
            for (const auto& o : unloading->objects_)
                if (inDoomed.insert(o.get()).second) doomed.push_back(o.get());
        for (size_t i = 0; i < doomed.size(); ++i)
            for (Transform* c : doomed[i]->transform().children())
                if (inDoomed.insert(&c->gameObject()).second) doomed.push_back(&c->gameObject());
    };
    std::unordered_set<const Behaviour*> hooked;
    constexpr int kMaxRounds = 8;
    for (int round = 0; round < kMaxRounds; ++round) {
        size_t before = doomed.size();
        gather();
        if (round > 0 && doomed.size() == before) break;
        // Destroyed hierarchies get their hooks one after the other, in the order destroy was
        // asked for; an unloading scene goes as one.
        std::vector<std::vector<Behaviour*>> groups;
        if (round == 0 && !unloading) {
            for (GameObject* r : roots) {
                std::vector<GameObject*> sub;
                collectSubtree(*r, sub);
                groups.push_back(behavioursOf(sub));
            }
        }
        groups.push_back(behavioursOf(doomed));  // the rest, in creation order
        for (auto& group : groups) {
            std::vector<Ref<Behaviour>> refs;
            for (Behaviour* b : group)
                if (hooked.insert(b).second) refs.emplace_back(b);
            for (auto& r : refs) {
                if (r && r->live_) {
                    r->live_ = false;
                    r->onDisable();
                }
            }
            for (auto& r : refs)
                if (r && r->awoken_) r->onDestroy();
        }
    }
    gather();

    // Routine frames go while their owners still exist: their locals may point at them.
    stopRoutinesOnObjects(doomed);
    releaseStopped();

    for (GameObject* o : doomed) {
        Transform& t = o->transform();
        if (t.parent_ && !inDoomed.count(&t.parent_->gameObject())) {
            auto& sib = t.parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), &t), sib.end());
            t.parent_ = nullptr;
        }
        nullOut(objects_, objectSeqs_, o->seq_);
        for (const auto& c : o->components()) {
            nullOut(components_, componentSeqs_, c->seq_);
            nullOut(behaviours_, behaviourSeqs_, c->seq_);
        }
    }
    // Take them out of their scenes, then delete children before parents.
    std::unordered_set<Scene*> scenes;
    for (GameObject* o : doomed) scenes.insert(o->scene_);
    std::unordered_set<const GameObject*> owned;
    for (Scene* sc : scenes) {
        auto& list = sc->objects_;
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (inDoomed.count(list[r].get())) {
                owned.insert(list[r].release());
            } else {
                if (w != r) list[w] = std::move(list[r]);
                ++w;
            }
        }
        list.resize(w);
    }
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        if (owned.count(*it)) delete *it;
    needsCompact_ = true;
}

void Engine::destroyComponentNow(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Log::error("a transform cannot be destroyed apart from its object: " + c.name());
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        Ref<Behaviour> r(b);
        if (b->live_) {
            b->live_ = false;
            b->onDisable();
        }
        if (r && b->awoken_) b->onDestroy();
        if (!r) return;
        stopRoutinesOf(b->id());
        releaseStopped();
    }
    nullOut(components_, componentSeqs_, c.seq_);
    nullOut(behaviours_, behaviourSeqs_, c.seq_);
    auto& list = c.gameObject().components_;
    auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (found != list.end()) list.erase(found);
    needsCompact_ = true;
}

void Engine::releaseStopped() {
    if (resumingDue_ > 0) return;  // a resume loop walks the list; compaction catches up
    std::vector<std::shared_ptr<RoutineCore>> dead;
    size_t w = 0;
    for (size_t r = 0; r < routines_.size(); ++r) {
        auto& core = routines_[r];
        if (!core->scheduled && !core->running) {
            core->listed = false;
            dead.push_back(std::move(core));
        } else {
            if (w != r) routines_[w] = std::move(core);
            ++w;
        }
    }
    routines_.resize(w);
    dead.clear();  // frames are destroyed here, with the list already consistent
}

void Engine::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    compactList(objects_, objectSeqs_);
    compactList(components_, componentSeqs_);
    compactList(behaviours_, behaviourSeqs_);
    releaseStopped();
}

// ---- the frame --------------------------------------------------------------------------

void Engine::frame(float unscaledDt) {
    ++frame_;
    unscaledDelta_ = std::clamp(unscaledDt, 0.0f, kMaxDelta);
    delta_ = unscaledDelta_ * timeScale_;
    time_ += delta_;
    unscaledTime_ += unscaledDelta_;

    phase_ = Phase::Load;
    completeSceneLoad();
    runPendingStarts();

    phase_ = Phase::Fixed;
    accumulator_ += delta_;
    while (accumulator_ + 1e-9 >= fixedDelta_) {
        accumulator_ -= fixedDelta_;
        fixedTime_ += fixedDelta_;
        ++fixedSteps_;
        inFixed_ = true;
        eachLive([](Behaviour& b) { b.fixedUpdate(); });
        for (auto& s : systems_) s->fixedStep(fixedDelta_);
        resumeDue(WaitKind::FixedStep);
        inFixed_ = false;
    }
    // The fixed clock never runs ahead of the frame clock.
    if (fixedTime_ > time_) fixedTime_ = time_;

    phase_ = Phase::Input;
    input_->beginFrame(unscaledDelta_);
    for (auto& s : systems_) s->beginFrame();

    phase_ = Phase::Update;
    eachLive([](Behaviour& b) { b.update(); });

    phase_ = Phase::Delayed;
    runInvokes();
    resumeDue(WaitKind::Time);
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].due <= time_) {
            if (Object* o = detail::resolve(delayedDestroys_[i].target)) requestDestroy(*o, 0);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }

    phase_ = Phase::Animate;
    for (auto& s : systems_) s->animate(delta_);

    phase_ = Phase::LateUpdate;
    eachLive([](Behaviour& b) { b.lateUpdate(); });

    phase_ = Phase::Render;
    for (auto& s : systems_) s->render();

    phase_ = Phase::EndOfFrame;
    resumeDue(WaitKind::EndOfFrame);
    processDestroys();
    compact();
    phase_ = Phase::Idle;
}

void Engine::runFrames(int count, float unscaledDt) {
    for (int i = 0; i < count && !quitRequested; ++i) frame(unscaledDt);
}

bool Engine::eligible(long regFrame, int regPhase, Phase now) const {
    return regFrame < frame_ || regPhase < static_cast<int>(now);
}

// ---- delayed calls ----------------------------------------------------------------------

void Engine::scheduleInvoke(Behaviour& b, const void* key, std::function<void(Behaviour&)> fn,
                            float seconds, float rate) {
    uint64_t seq = nextInvoke_++;
    double due = time() + std::max(0.0f, seconds);
    invokes_.emplace(seq, InvokeEntry{due, seq, b.id(), key, std::move(fn), rate, frame_,
                                      static_cast<int>(phase_)});
    invokeQueue_.push({due, seq});
}

bool Engine::hasInvoke(const Behaviour& b, const void* key) const {
    for (const auto& [seq, e] : invokes_)
        if (e.target == b.id() && (!key || e.key == key)) return true;
    return false;
}

void Engine::dropInvokes(const Behaviour& b, const void* key) {
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (it->second.target == b.id() && (!key || it->second.key == key))
            it = invokes_.erase(it);
        else
            ++it;
    }
}

void Engine::runInvokes() {
    std::vector<uint64_t> due;
    std::vector<std::pair<double, uint64_t>> later;
    while (!invokeQueue_.empty() && invokeQueue_.top().first <= time_) {
        auto top = invokeQueue_.top();
        invokeQueue_.pop();
        auto it = invokes_.find(top.second);
        if (it == invokes_.end() || it->second.due != top.first) continue;  // cancelled
        if (eligible(it->second.regFrame, it->second.regPhase, Phase::Delayed))
            due.push_back(top.second);
        else
            later.push_back(top);
    }
    for (auto& l : later) invokeQueue_.push(l);
    std::sort(due.begin(), due.end());  // the order they were scheduled
    for (uint64_t seq : due) {
        auto it = invokes_.find(seq);
        if (it == invokes_.end()) continue;
        auto* b = dynamic_cast<Behaviour*>(detail::resolve(it->second.target));
        if (!b) {
            invokes_.erase(it);
            continue;
        }
        // The call may cancel or schedule calls, so it runs on its own copy of the entry's target.
        std::function<void(Behaviour&)> fn;
        if (it->second.rate >= 0) {
            InvokeEntry& e = it->second;
            fn = e.fn;
            e.due += std::max(e.rate, 1e-4f);
            e.regFrame = frame_;
            e.regPhase = static_cast<int>(Phase::Delayed);
            invokeQueue_.push({e.due, seq});
        } else {
            fn = std::move(it->second.fn);
            invokes_.erase(it);
        }
        fn(*b);
    }
}

// ---- routines ---------------------------------------------------------------------------

RoutineHandle Engine::startRoutine(Behaviour& owner, const std::shared_ptr<RoutineCore>& core) {
    if (!core) return {};
    RoutineHandle h{core};
    if (core->done || core->scheduled) return h;
    if (!owner.gameObject().activeInHierarchy()) {
        Log::error("routine not started: " + owner.name() + " is inactive");
        return h;
    }
    core->owner = owner.id();
    core->ownerObject = owner.gameObject().id();
    core->scheduled = true;
    core->stopRequested = false;
    listRoutine(core);
    resumeStarted(core);
    return h;
}

void Engine::resumeStarted(const std::shared_ptr<RoutineCore>& core) {
    // Stopped while awaiting another routine: it goes on waiting for that one, which was
    // stopped with it and goes on too.
    if (auto child = core->child.lock(); child && !child->done && awaits(*core, *child)) {
        core->wait = WaitKind::Child;
        if (!child->scheduled) {
            child->owner = core->owner;
            child->ownerObject = core->ownerObject;
            child->scheduled = true;
            child->stopRequested = false;
            listRoutine(child);
            resumeStarted(child);
        }
        return;
    }
    resume(core);
}

void Engine::listRoutine(const std::shared_ptr<RoutineCore>& core) {
    // A routine stopped and started again before the list was compacted is still in it.
    if (core->listed) return;
    core->listed = true;
    routines_.push_back(core);
}

void Engine::resume(const std::shared_ptr<RoutineCore>& keep) {
    std::shared_ptr<RoutineCore> core = keep;  // the list may drop it while it runs
    core->wait = WaitKind::None;
    core->running = true;
    core->handle.resume();
    core->running = false;
    if (core->done) {
        unschedule(*core);
        // Every routine still awaiting this one resumes (or, if it is the one that started it
        // just now, reads the end when its co_await returns).
        std::vector<std::shared_ptr<RoutineCore>> waiting;
        for (auto& w : core->waiters)
            if (auto p = w.lock();
                p && p->scheduled && p->wait == WaitKind::Child && p->child.lock() == core)
                waiting.push_back(std::move(p));
        core->waiters.clear();
        if (core->error && waiting.empty()) detail::reportRoutineException(core->error);
        for (auto& p : waiting)
            if (!p->running) resume(p);
    } else if (core->stopRequested) {
        core->stopRequested = false;
        unschedule(*core);
    }
}

void Engine::unschedule(RoutineCore& core) {
    core.scheduled = false;
    core.wait = WaitKind::None;
    core.until = nullptr;
    needsCompact_ = true;
}

void Engine::stopRoutine(const std::shared_ptr<RoutineCore>& core) {
    if (!core || !core->scheduled) return;
    if (auto child = core->child.lock(); child && core->wait == WaitKind::Child) stopRoutine(child);
    if (core->running)
        core->stopRequested = true;
    else
        unschedule(*core);
}

void Engine::stopRoutinesOf(ObjectId behaviour) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto core = routines_[i];
        if (core->scheduled && core->owner == behaviour) stopRoutine(core);
    }
}

void Engine::stopRoutinesOnObjects(const std::vector<GameObject*>& objs) {
    if (routines_.empty()) return;
    std::set<uint32_t> ids;
    for (GameObject* o : objs) ids.insert(o->id().index);
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto core = routines_[i];
        if (!core->scheduled || !ids.count(core->ownerObject.index)) continue;
        if (detail::resolve(core->ownerObject) &&
            std::none_of(objs.begin(), objs.end(),
                         [&](GameObject* o) { return o->id() == core->ownerObject; }))
            continue;
        stopRoutine(core);
    }
}

size_t Engine::runningRoutines() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const auto& r) { return r->scheduled; }));
}

void Engine::registerWait(RoutineCore& core, WaitKind kind, double seconds) {
    core.wait = kind;
    core.due = time() + std::max(0.0, seconds);
    core.regFrame = frame_;
    core.regPhase = static_cast<int>(phase_);
    core.regFixedStep = fixedSteps_;
}

void Engine::registerUntil(RoutineCore& core, std::function<bool()> predicate) {
    registerWait(core, WaitKind::Until, 0);
    core.until = std::move(predicate);
}

bool Engine::awaits(const RoutineCore& parent, const RoutineCore& child) const {
    for (const auto& w : child.waiters)
        if (w.lock().get() == &parent) return true;
    return false;
}

bool Engine::startChild(RoutineCore& parent, const std::shared_ptr<RoutineCore>& child) {
    if (child->done) return false;
    parent.wait = WaitKind::Child;
    parent.child = child;
    if (!awaits(parent, *child)) child->waiters.push_back(parent.weak_from_this());
    if (child->scheduled) return true;  // already running elsewhere: wait for its end
    // The caller was stopped on its way here: the child waits with it, to start if it does.
    if (parent.stopRequested) return true;
    child->owner = parent.owner;
    child->ownerObject = parent.ownerObject;
    child->scheduled = true;
    child->stopRequested = false;
    listRoutine(child);
    resumeStarted(child);
    if (child->done) {
        parent.wait = WaitKind::None;
        return false;
    }
    return true;
}

void Engine::resumeDue(WaitKind kind) {
    ++resumingDue_;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineCore* c = routines_[i].get();
        if (!c->scheduled || c->running || c->done) continue;
        bool go = false;
        switch (kind) {
            case WaitKind::FixedStep:
                go = c->wait == WaitKind::FixedStep && c->regFixedStep < fixedSteps_;
                break;
            case WaitKind::EndOfFrame:
                go = c->wait == WaitKind::EndOfFrame &&
                     eligible(c->regFrame, c->regPhase, Phase::EndOfFrame);
                break;
            default:  // the delayed-call step
                if (c->wait == WaitKind::Time)
                    go = time_ >= c->due && eligible(c->regFrame, c->regPhase, Phase::Delayed);
                else if (c->wait == WaitKind::NextFrame)
                    go = c->regFrame < frame_;
                else if (c->wait == WaitKind::Until)
                    go = eligible(c->regFrame, c->regPhase, Phase::Delayed) && c->until &&
                         c->until();
                break;
        }
        if (go) resume(routines_[i]);
    }
    --resumingDue_;
}

namespace detail {
void registerWait(RoutineCore& core, WaitKind kind, double seconds) {
    Engine::current().registerWait(core, kind, seconds);
}
void registerUntil(RoutineCore& core, std::function<bool()> predicate) {
    Engine::current().registerUntil(core, std::move(predicate));
}
bool startChildRoutine(RoutineCore& parent, const std::shared_ptr<RoutineCore>& child) {
    return Engine::current().startChild(parent, child);
}
void reportRoutineException(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::error(std::string("routine failed: ") + ex.what());
    } catch (...) {
        Log::error("routine failed");
    }
}
}  // namespace detail

}  // namespace nw
