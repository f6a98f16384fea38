// Registering, loading and unloading scenes.
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/SystemList.h"

namespace nw {

// Keeps one running scene and one persistent scene, both made here so that neither is null before
// the first load. A load request stores just a build index; completeLoad later looks the entry up,
// unloads the running scene and builds the next one. buildScene does the same at once, without the
// registry. Systems are told before a scene's objects are retired and after a new scene is built.
// moveSubtree hands objects from one scene to another without remaking them.
SceneManager::SceneManager(Lifecycle& lifecycle, SystemList& systems)
    : lifecycle_(lifecycle),
      systems_(systems),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, true)),
      active_(std::make_unique<Scene>("Untitled", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::unloadAll() {
    // As a scene unload would, so onDestroy hooks still see a live engine.
    if (active_) unload(*active_);
    if (persistent_) unload(*persistent_);
}

void SceneManager::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    // A known index is replaced in place, so a load already requested for it runs the new builder.
    for (auto& e : registry_) {
        if (e.index == buildIndex) {
            e.name = std::move(name);
            e.builder = std::move(builder);
            return;
        }
    }
    registry_.push_back(SceneEntry{buildIndex, std::move(name), std::move(builder)});
}

const SceneManager::SceneEntry* SceneManager::findEntry(int index) const {
    for (const auto& e : registry_)
        if (e.index == index) return &e;
    return nullptr;
}

const SceneManager::SceneEntry* SceneManager::findEntry(const std::string& name) const {
    for (const auto& e : registry_)
        if (e.name == name) return &e;
    return nullptr;
}

void SceneManager::loadScene(int buildIndex) {
    // One request is held at a time: a second loadScene before completeLoad replaces the first,
    // while an unregistered index leaves it as it was.
    if (findEntry(buildIndex))
        pendingLoad_ = buildIndex;
    else
        Log::error("scene " + std::to_string(buildIndex) + " is not registered");
}

void SceneManager::loadScene(const std::string& name) {
    if (const SceneEntry* e = findEntry(name))
        pendingLoad_ = e->index;
    else
        Log::error("scene '" + name + "' is not registered");
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int buildIndex, int frames) {
    auto op = std::make_shared<AsyncLoad>();
    // The operation returned here is never queued, so its progress stays 0 and isDone stays false.
    if (!findEntry(buildIndex)) {
        Log::error("scene " + std::to_string(buildIndex) + " is not registered");
        return op;
    }
    // At least one frame, so completeLoad never divides by zero; 0 or a negative count finishes at
    // the next completeLoad.
    asyncLoads_.push_back(AsyncPending{buildIndex, std::max(1, frames), std::max(1, frames), op});
    return op;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name, int frames) {
    const SceneEntry* e = findEntry(name);
    if (!e) {
        Log::error("scene '" + name + "' is not registered");
        return std::make_shared<AsyncLoad>();
    }
    return loadSceneAsync(e->index, frames);
}

void SceneManager::completeLoad() {
    for (size_t i = 0; i < asyncLoads_.size();) {
        AsyncPending& a = asyncLoads_[i];
        --a.framesLeft;
        // With 3 frames progress reads 0.3, then 0.6, and the third call sets it to 1 below.
        a.op->progress = 0.9f * static_cast<float>(a.framesTotal - a.framesLeft) /
                         static_cast<float>(a.framesTotal);
        if (a.framesLeft <= 0) {
            // Takes the place of an index set by loadScene; if several loads finish in one call,
            // the last in the list is the one built.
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
    // Cleared before any hook or builder runs, so a loadScene made by one of them is kept for the
    // next completeLoad.
    pendingLoad_.reset();
    const SceneEntry* e = findEntry(index);
    if (!e) return;  // entries are replaced, never removed; kept for safety
    std::string name = e->name;
    SceneBuilder builder = e->builder;  // the builder may register scenes
    unload(*active_);
    // The assignment destroys the old Scene and whatever it still owns, so unload has to come
    // first.
    active_ = std::make_unique<Scene>(name, index);
    buildInto(*active_, std::move(builder));
}

// A load already requested stays pending and will replace this scene at a later completeLoad.
Scene& SceneManager::buildScene(const std::string& name, const SceneBuilder& builder) {
    unload(*active_);
    active_ = std::make_unique<Scene>(name, -1);
    buildInto(*active_, builder);
    return *active_;
}

void SceneManager::buildInto(Scene& scene, SceneBuilder builder) {
    // The value from beginBuild marks where this build started and goes back to endBuild, which
    // runs before systems hear of the scene.
    uint64_t start = lifecycle_.beginBuild();
    builder(scene);
    lifecycle_.endBuild(start);
    for (auto& s : systems_.all()) s->sceneLoaded(scene);
}

void SceneManager::unload(Scene& scene) {
    // Systems are told first, while the objects are still in place, and also when the scene is
    // empty.
    for (auto& s : systems_.all()) s->sceneUnloading(scene);
    if (scene.objects_.empty()) return;
    lifecycle_.retire(scene.rootObjects(), &scene);
}

void SceneManager::moveToPersistent(GameObject& obj) {
    if (obj.transform().parent()) {
        Log::error("dontDestroyOnLoad needs a root object; " + obj.name() + " has a parent");
        return;
    }
    moveSubtree(obj, *persistent_);
}

void SceneManager::moveSubtree(GameObject& root, Scene& to) {
    std::vector<GameObject*> subtree;
    detail::collectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        Scene& from = *o->scene_;
        // Besides saving work, this keeps the two lists distinct, so the push_back below cannot
        // invalidate the iterator into the other one.
        if (&from == &to) continue;
        auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                               [&](const auto& p) { return p.get() == o; });
        if (it == from.objects_.end()) continue;
        // Only ownership moves: the object keeps its address, so pointers to it stay good. The
        // emptied slot is erased at once, before another search can meet it.
        to.objects_.push_back(std::move(*it));
        from.objects_.erase(it);
        o->scene_ = &to;
    }
}

}  // namespace nw
