// Navigation without Recast (the browser build has no Recast): the "mesh" is the plane of
// the baked area, and a path is the straight line to the target, so a chaser steers
// straight at the car. The agent keeps the desktop's speed, braking and turning rules.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"

namespace nw {

// Kept only to tell an empty world from one with ground: no mesh is baked from it.
void NavGeometry::addBox(const Vec3 c[8]) {
    // Indices count from the vertices already held. Only the first four corners are joined: with 8
    // held, the triangles are 8, 9, 11 and 8, 11, 10.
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
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

bool NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& settings, const Bounds*) {
    // Building from empty geometry also drops a mesh built earlier.
    impl_->built = !geometry.empty();
    impl_->cellSize = settings.cellSize;
    return impl_->built;
}
void NavMesh::clear() {
    impl_->built = false;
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
// Any point counts as on the mesh and comes back unchanged; the search extents are ignored, and
// onMesh is left untouched when nothing is built.
bool NavMesh::samplePosition(Vec3 p, Vec3, Vec3& onMesh) const {
    if (!impl_->built) return false;
    onMesh = p;
    return true;
}
NavPathStatus NavMesh::findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    // Cleared before the check, so an Invalid result never leaves corners from an earlier query.
    corners.clear();
    if (!impl_->built) return NavPathStatus::Invalid;
    corners = {from, to};
    return NavPathStatus::Complete;
}

namespace detail {
struct AgentPath {
    bool active = false;
    Vec3 target;
    // Stays set for the agent's life, so repeated enabling without a navigation system logs one
    // error.
    bool warned = false;
};
}  // namespace detail

namespace {
bool meshReady() {
    NavigationSystem* nav = navigation();
    return nav && !nav->mesh().empty();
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
    // Starting equal, the two leave no path pending, so move() plans nothing until a destination
    // is set.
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
    // An agent enabled again speeds up from rest.
    currentSpeed_ = 0;
}

// The ground point under the transform; warp() and move() add baseOffset back when they write the
// position.
Vec3 NavMeshAgent::agentPosition() const {
    return transform().position() - Vec3::up() * baseOffset;
}

bool NavMeshAgent::attach() {
    return meshReady();
}

bool NavMeshAgent::plan(Vec3 target) {
    if (!meshReady()) return false;
    path_->active = true;
    path_->target = target;
    planned_ = target;
    status_ = NavPathStatus::Complete;
    return true;
}

bool NavMeshAgent::setDestination(Vec3 target) {
    destination = target;
    if (plan(target)) return true;
    // A refused target still counts as planned: pathPending() turns false and move() does not ask
    // for it again.
    planned_ = target;
    return false;
}

void NavMeshAgent::resetPath() {
    path_->active = false;
    status_ = NavPathStatus::Invalid;
    // The destination is pulled back too; otherwise move() would see it differ from planned_ and
    // set off again.
    destination = planned_ = transform().position();
}

// Moves the transform whether or not a mesh exists, and keeps the current path, which then runs
// from the new place.
bool NavMeshAgent::warp(Vec3 position) {
    transform().setPosition(position + Vec3::up() * baseOffset);
    return meshReady();
}

bool NavMeshAgent::hasPath() const {
    return path_->active;
}
bool NavMeshAgent::pathPending() const {
    // Code may write destination directly; this difference is how move() notices.
    return !(destination == planned_);
}
bool NavMeshAgent::isOnNavMesh() const {
    return meshReady();
}

std::vector<Vec3> NavMeshAgent::pathCorners() const {
    if (!path_->active) return {};
    return {agentPosition(), path_->target};
}

float NavMeshAgent::remainingDistance() const {
    // Infinity, so that an agent without a path never looks close to its target.
    if (!path_->active) return kInfinity;
    return distance(flat(agentPosition()), flat(path_->target));
}

void NavMeshAgent::move(float dt) {
    // A dt of zero must stop here, since the velocity below is divided by it.
    if (!attach() || dt <= 0) {
        velocity_ = {};
        return;
    }
    if (pathPending()) setDestination(destination);
    Vec3 here = agentPosition();
    Vec3 dir;
    float desired = 0;
    float left = 0;
    bool arrived = !path_->active;
    if (path_->active) {
        // Flattened, so the agent keeps its own height whatever the target's.
        Vec3 to = flat(path_->target - here);
        left = to.magnitude() - std::max(stoppingDistance, 0.0f);
        arrived = left <= 1e-3f;
        if (!arrived) {
            dir = to.normalized();
            // A stopped agent keeps its path and slows at its acceleration instead of halting at
            // once.
            desired = isStopped ? 0.0f : std::max(speed, 0.0f);
            // The highest speed that can still brake to zero in the distance left, v = sqrt(2ad):
            // acceleration 8 with 1 left allows 4.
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
    // Capped at the distance left, so a long frame cannot overshoot: speed 5 over 0.1 would go
    // 0.5, but with 0.2 left it goes 0.2.
    float step = dir.sqrMagnitude() > 0 ? std::min(currentSpeed_ * dt, left) : 0.0f;
    Vec3 now = here + dir * step;
    velocity_ = (now - here) / dt;
    // With updatePosition off, velocity_ still reports the step wanted, but the transform stays
    // put.
    if (updatePosition) transform().setPosition(now + Vec3::up() * baseOffset);
    Vec3 look = flat(velocity_);
    // The limit is on the squared speed: below 0.1 a second the agent keeps its facing, as so
    // short a vector gives no dependable heading.
    if (updateRotation && look.sqrMagnitude() > 0.01f) {
        Quat goal = Quat::lookRotation(look.normalized());
        transform().setRotation(rotateTowards(transform().rotation(), goal, angularSpeed * dt));
    }
}

}  // namespace nw
