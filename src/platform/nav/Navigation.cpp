// The navigation system: when to bake, and moving the agents after the frame's updates.
#include "platform/nav/Navigation.h"

#include <algorithm>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavMeshAgent.h"

namespace nw {

namespace {

bool anyAgent(const Engine& engine) {
    for (GameObject* o : engine.allObjects())
        if (o && o->getComponent<NavMeshAgent>()) return true;
    return false;
}

}  // namespace

void NavigationSystem::sceneLoaded(Scene&) {
    stale_ = true;
    if (anyAgent(engine_)) bake();
}

bool NavigationSystem::bake() {
    stale_ = false;
    ++serial_;
    NavGeometry geo = gatherStaticGeometry(engine_);
    if (geo.empty()) {
        mesh_.clear();
        return false;
    }
    if (!mesh_.build(geo, settings)) {
        Log::error("navigation mesh: nothing walkable in " +
                   std::to_string(geo.triangles.size() / 3) + " triangles");
        return false;
    }
    return true;
}

const NavMesh& NavigationSystem::mesh() {
    if (stale_) bake();
    return mesh_;
}

void NavigationSystem::animate(float dt) {
    if (dt <= 0 || agents_.empty()) return;
    // An agent's move may disable or destroy agents: walk over handles.
    std::vector<Ref<NavMeshAgent>> live(agents_.begin(), agents_.end());
    for (auto& a : live)
        if (a && a->isActiveAndEnabled()) a->move(dt);
}

void NavigationSystem::add(NavMeshAgent& a) {
    if (a.registered_) return;
    a.registered_ = true;
    agents_.push_back(&a);
}

void NavigationSystem::remove(NavMeshAgent& a) {
    if (!a.registered_) return;
    a.registered_ = false;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
}

NavigationSystem* navigation() {
    return Engine::hasCurrent() ? Engine::current().system<NavigationSystem>() : nullptr;
}

NavigationSystem& ensureNavigation(Engine& engine) {
    if (auto* n = engine.system<NavigationSystem>()) return *n;
    NavigationSystem& n = engine.addSystem(std::make_unique<NavigationSystem>(engine));
    for (NavMeshAgent* a : engine.findObjectsOfType<NavMeshAgent>()) n.add(*a);
    return n;
}

}  // namespace nw
