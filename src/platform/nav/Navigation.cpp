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

// Agents in the live hierarchy, enabled or not: only those may move. A scene whose agents
// all sit under inactive objects (a level's chaser in every other level) skips the bake
// at load, and bakes when an agent first needs the mesh.
std::vector<Vec3> liveAgentPositions(const Engine& engine) {
    std::vector<Vec3> out;
    for (GameObject* o : engine.allObjects())
        if (o && o->activeInHierarchy() && o->getComponent<NavMeshAgent>())
            out.push_back(o->transform().position());
    return out;
}

// The box of `range` metres around those agents; false without one (or without a range).
bool agentArea(const std::vector<Vec3>& agents, float range, Bounds& area) {
    if (range <= 0 || agents.empty()) return false;
    Vec3 lo = agents[0], hi = agents[0];
    for (Vec3 p : agents) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    Vec3 r{range, range, range};
    area.center = (lo + hi) * 0.5f;
    area.size = hi - lo + r * 2.0f;
    return true;
}

// FNV-1a over plain values.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    template <class T>
    void add(const T* p, size_t n) {
        const auto* b = reinterpret_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n * sizeof(T); ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
};

uint64_t digestOf(const NavGeometry& geo, const NavBuildSettings& set, const Bounds* area) {
    Digest d;
    d.add(geo.vertices.data(), geo.vertices.size());
    d.add(geo.triangles.data(), geo.triangles.size());
    d.add(&set, 1);
    if (area) d.add(area, 1);
    return d.h | 1;  // never 0, which means nothing built
}

}  // namespace

void NavigationSystem::sceneLoaded(Scene&) {
    stale_ = true;
    if (!liveAgentPositions(engine_).empty()) bake();
}

bool NavigationSystem::bake() {
    stale_ = false;
    ++serial_;
    NavGeometry geo = gatherStaticGeometry(engine_);
    bounded_ = agentArea(liveAgentPositions(engine_), settings.agentRange, area_);
    if (geo.empty()) {
        mesh_.clear();
        builtFrom_ = 0;
        return false;
    }
    const Bounds* area = bounded_ ? &area_ : nullptr;
    uint64_t digest = digestOf(geo, settings, area);
    if (digest == builtFrom_ && !mesh_.empty()) return true;
    builtFrom_ = 0;
    if (!mesh_.build(geo, settings, area)) {
        Log::error("navigation mesh: nothing walkable in " +
                   std::to_string(geo.triangles.size() / 3) + " triangles");
        return false;
    }
    builtFrom_ = digest;
    return true;
}

bool NavigationSystem::covers(const NavMeshAgent& a) const {
    if (!bounded_) return true;
    Vec3 p = a.transform().position(), lo = area_.min(), hi = area_.max();
    return p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z;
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
    if (!stale_ && !covers(a)) stale_ = true;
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
