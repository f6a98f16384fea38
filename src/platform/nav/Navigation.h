// The navigation system: bakes the scene's navigation mesh from its static colliders
// when a scene has loaded and moves the navigation agents every frame. Static colliders
// are the solid (non-trigger), enabled ones on active objects with no rigidbody and no
// navigation agent above them: their tops are walked on and their sides walked around.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/nav/NavMesh.h"

namespace nw {

class Engine;
class NavMeshAgent;

class NavigationSystem final : public EngineSystem {
public:
    explicit NavigationSystem(Engine& engine) : engine_(engine) {}

    // A scene with active agents is baked as it loads; one without is baked when an agent
    // first needs the mesh, so scenes that never navigate pay nothing. With agents active,
    // only `settings.agentRange` around them is baked; an agent enabled outside that area
    // has the mesh baked again to take it in.
    void sceneLoaded(Scene&) override;
    void animate(float dt) override;

    // Bakes now from the static colliders of the loaded scenes. The same geometry, area
    // and settings as the last bake keep the mesh already built (a mission restarted).
    bool bake();
    // The mesh, baked first if the scenes changed since the last bake.
    const NavMesh& mesh();
    // Counts bakes, so agents notice that their paths point into an old mesh.
    uint64_t bakeSerial() const { return serial_; }
    NavBuildSettings settings;

    void add(NavMeshAgent& a);
    void remove(NavMeshAgent& a);

private:
    bool covers(const NavMeshAgent& a) const;
    Engine& engine_;
    NavMesh mesh_;
    uint64_t builtFrom_ = 0;  // digest of what the mesh was built from; 0 for none
    bool bounded_ = false;
    Bounds area_;
    bool stale_ = true;
    uint64_t serial_ = 0;
    std::vector<NavMeshAgent*> agents_;
};

// The triangles of the static colliders of the loaded scenes.
NavGeometry gatherStaticGeometry(const Engine& engine);

// The running engine's navigation, or null when it has none.
NavigationSystem* navigation();
// Adds the navigation system to an engine once (with the agents already awake).
NavigationSystem& ensureNavigation(Engine& engine);

}  // namespace nw
