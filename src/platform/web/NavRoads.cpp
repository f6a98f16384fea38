// Navigation without Recast (the browser build has no Recast): the "mesh" is the plane of
// the baked area, and a path runs over the scene's roads (RoadNetwork.h) to the road point
// nearest the target, then straight to it; a scene without roads gets the straight line.
// So a chaser follows the road to the car. The agent keeps the desktop's speed, braking and
// turning rules, and follows its path's corners in 3D (up and down the roads' hills).
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/nav/RoadGraph.h"
#include "platform/nav/RoadNetwork.h"

namespace nw {

// Kept only to tell an empty world from one with ground: no mesh is baked from it.
void NavGeometry::addBox(const Vec3 c[8]) {
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), c, c + 8);
    triangles.insert(triangles.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
}

void NavGeometry::addTriangles(const std::vector<Vec3>& verts, const std::vector<int>& tris) {
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
        for (size_t k = 0; k < 3; ++k)
            if (tris[i + k] < 0 || static_cast<size_t>(tris[i + k]) >= verts.size()) return;
    for (int t : tris) triangles.push_back(base + t);
}

struct NavMesh::Impl {
    bool built = false;
    float cellSize = 0.3f;
    std::shared_ptr<const RoadGraph> roads;  // null: straight lines
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

// A bake takes the roads of the scenes loaded then (a world's root carries them).
bool NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& settings, const Bounds*) {
    impl_->built = !geometry.empty();
    impl_->cellSize = settings.cellSize;
    impl_->roads.reset();
    if (Engine::hasCurrent())
        if (const RoadNetwork* net = Engine::current().findObjectOfType<RoadNetwork>())
            impl_->roads = net->graph;
    return impl_->built;
}
void NavMesh::clear() {
    impl_->built = false;
    impl_->roads.reset();
}
bool NavMesh::empty() const {
    return !impl_->built;
}
int NavMesh::polygonCount() const {
    return impl_->built ? 1 : 0;
}
float NavMesh::cellSize() const {
    return impl_->cellSize;
}
bool NavMesh::samplePosition(Vec3 p, Vec3, Vec3& onMesh) const {
    if (!impl_->built) return false;
    onMesh = p;
    return true;
}
NavPathStatus NavMesh::findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    if (!impl_->built) return NavPathStatus::Invalid;
    // With no roads the plane is level: the agent keeps its height.
    corners = impl_->roads ? roadRoute(*impl_->roads, from, to)
                           : std::vector<Vec3>{from, {to.x, from.y, to.z}};
    return NavPathStatus::Complete;
}

namespace detail {
struct AgentPath {
    bool active = false;
    std::vector<Vec3> corners;  // from where the path was planned to its end
    size_t next = 1;            // the corner the agent heads for
    bool warned = false;
};
}  // namespace detail

namespace {
const NavMesh* readyMesh() {
    NavigationSystem* nav = navigation();
    if (!nav) return nullptr;
    const NavMesh& m = nav->mesh();
    return m.empty() ? nullptr : &m;
}
bool meshReady() {
    return readyMesh() != nullptr;
}
Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}
}  // namespace

NavMeshAgent::NavMeshAgent() : path_(std::make_unique<detail::AgentPath>()) {}

NavMeshAgent::~NavMeshAgent() {
    if (registered_)
        if (NavigationSystem* n = navigation()) n->remove(*this);
}

void NavMeshAgent::awake() {
    destination = planned_ = transform().position();
}

void NavMeshAgent::onEnable() {
    if (NavigationSystem* n = navigation()) {
        n->add(*this);
    } else if (!path_->warned) {
        path_->warned = true;
        Log::error("navigation agent on " + gameObject().name() + " without a navigation system");
    }
}

void NavMeshAgent::onDisable() {
    if (NavigationSystem* n = navigation()) n->remove(*this);
    resetPath();
    velocity_ = {};
    currentSpeed_ = 0;
}

Vec3 NavMeshAgent::agentPosition() const {
    return transform().position() - Vec3::up() * baseOffset;
}

bool NavMeshAgent::attach() {
    return meshReady();
}

bool NavMeshAgent::plan(Vec3 target) {
    const NavMesh* mesh = readyMesh();
    if (!mesh) return false;
    std::vector<Vec3> corners;
    status_ = mesh->findPath(agentPosition(), target, corners);
    if (corners.size() < 2) corners = {agentPosition(), target};
    path_->corners = std::move(corners);
    path_->next = 1;
    path_->active = true;
    planned_ = target;
    return true;
}

bool NavMeshAgent::setDestination(Vec3 target) {
    destination = target;
    if (plan(target)) return true;
    planned_ = target;
    return false;
}

void NavMeshAgent::resetPath() {
    path_->active = false;
    status_ = NavPathStatus::Invalid;
    destination = planned_ = transform().position();
}

bool NavMeshAgent::warp(Vec3 position) {
    transform().setPosition(position + Vec3::up() * baseOffset);
    return meshReady();
}

bool NavMeshAgent::hasPath() const {
    return path_->active;
}
bool NavMeshAgent::pathPending() const {
    return !(destination == planned_);
}
bool NavMeshAgent::isOnNavMesh() const {
    return meshReady();
}

std::vector<Vec3> NavMeshAgent::pathCorners() const {
    if (!path_->active) return {};
    std::vector<Vec3> out{agentPosition()};
    const auto& c = path_->corners;
    out.insert(out.end(), c.begin() + static_cast<long>(std::min(path_->next, c.size())), c.end());
    return out;
}

float NavMeshAgent::remainingDistance() const {
    if (!path_->active) return kInfinity;
    const std::vector<Vec3> c = pathCorners();
    float d = 0;
    for (size_t i = 1; i < c.size(); ++i) d += distance(c[i - 1], c[i]);
    return d;
}

void NavMeshAgent::move(float dt) {
    if (!attach() || dt <= 0) {
        velocity_ = {};
        return;
    }
    if (pathPending()) setDestination(destination);
    const Vec3 here = agentPosition();
    float desired = 0;
    float left = 0;
    bool arrived = !path_->active;
    if (path_->active) {
        left = remainingDistance() - std::max(stoppingDistance, 0.0f);
        arrived = left <= 1e-3f;
        if (!arrived) {
            desired = isStopped ? 0.0f : std::max(speed, 0.0f);
            if (autoBraking)
                desired = std::min(desired, std::sqrt(2 * std::max(acceleration, 0.1f) * left));
        }
    }
    float accel = std::max(acceleration, 0.0f) * dt;
    if (arrived)
        currentSpeed_ = 0;
    else
        currentSpeed_ = desired > currentSpeed_ ? std::min(desired, currentSpeed_ + accel)
                                                : std::max(desired, currentSpeed_ - accel);
    // The step is walked along the corners, through as many as it reaches.
    float step = arrived ? 0.0f : std::min(currentSpeed_ * dt, left);
    Vec3 now = here;
    const auto& c = path_->corners;
    size_t& next = path_->next;
    while (step > 0 && next < c.size()) {
        const float d = distance(now, c[next]);
        if (d <= step) {
            now = c[next++];
            step -= d;
        } else {
            now = now + (c[next] - now) * (step / d);
            step = 0;
        }
    }
    velocity_ = (now - here) / dt;
    if (updatePosition) transform().setPosition(now + Vec3::up() * baseOffset);
    Vec3 look = flat(velocity_);
    if (updateRotation && look.sqrMagnitude() > 0.01f) {
        Quat goal = Quat::lookRotation(look.normalized());
        transform().setRotation(rotateTowards(transform().rotation(), goal, angularSpeed * dt));
    }
}

}  // namespace nw
