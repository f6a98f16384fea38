// The agent's path is a Detour corridor: the polygons from the agent to its target,
// kept up to date as the agent moves along them, straightened into corners each move.
#include "platform/nav/NavMeshAgent.h"

#include <DetourPathCorridor.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshImpl.h"
#include "platform/nav/Navigation.h"

namespace nw {

namespace detail {
// The corridor refers to polygons of one particular bake, so it counts only while `serial` equals
// the system's bake serial; attach() checks that before the corridor is used to move.
struct AgentPath {
    dtPathCorridor corridor;
    bool active = false;  // a path is loaded
    bool onMesh = false;  // the corridor's position is on the mesh
    uint64_t serial = 0;  // bake the corridor belongs to
    // Held at mesh level, without baseOffset, so that attach() can compare it directly with
    // agentPosition().
    Vec3 written;         // where this agent last put its object
    bool hasWritten = false;
    bool warned = false;
};
}  // namespace detail

namespace {

constexpr int kMaxCorners = 24;
const Vec3 kAgentExtents{2, 4, 2};  // how far off the mesh an agent may stand and still start

// Asking the system for its mesh bakes it first when it is stale, so a query here can cost a whole
// bake. Null without a system or with an empty mesh.
NavMesh::Impl* meshImpl() {
    NavigationSystem* nav = navigation();
    if (!nav) return nullptr;
    const NavMesh& m = nav->mesh();
    return m.empty() ? nullptr : &m.impl();
}

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

NavMeshAgent::NavMeshAgent() : path_(std::make_unique<detail::AgentPath>()) {
    path_->corridor.init(kNavMaxPathPolys);
}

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
    // The object may have been moved while disabled, so the next attach() has to look up its
    // polygon again.
    path_->onMesh = false;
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

// Puts the corridor at the agent's position on the mesh of the current bake.
bool NavMeshAgent::attach() {
    NavMesh::Impl* m = meshImpl();
    if (!m) return false;
    detail::AgentPath& p = *path_;
    // Read after meshImpl(), which may bake and raise the serial; read earlier, it would be out of
    // date and force another lookup on the next call.
    uint64_t serial = navigation()->bakeSerial();
    Vec3 here = agentPosition();
    // Only a position this agent wrote itself can reveal a move from outside; more than 1 mm off
    // (1e-6 squared) counts as one.
    bool moved = p.hasWritten && (here - p.written).sqrMagnitude() > 1e-6f;
    if (p.onMesh && p.serial == serial && !moved) return true;
    Vec3 on;
    dtPolyRef ref = m->nearest(here, kAgentExtents, on);
    p.onMesh = ref != 0;
    p.serial = serial;
    p.written = here;
    p.hasWritten = false;
    if (!ref) return false;
    bool hadPath = p.active;
    // reset() shrinks the corridor to the single polygon under the agent, dropping the path. An
    // active path is therefore planned again from here, to the same target.
    p.corridor.reset(ref, NavPoint(on));
    p.active = false;
    if (hadPath) plan(planned_);
    return true;
}

bool NavMeshAgent::plan(Vec3 target) {
    NavMesh::Impl* m = meshImpl();
    detail::AgentPath& p = *path_;
    if (!m || !p.onMesh) return false;
    dtPolyRef polys[kNavMaxPathPolys];
    int n = 0;
    Vec3 end;
    // The search starts from the corridor's first polygon and position, so attach() must have
    // succeeded before. An invalid result returns before anything is changed, which keeps the old
    // path.
    NavPathStatus status =
        m->path(p.corridor.getFirstPoly(), navVec(p.corridor.getPos()), target, polys, n, end);
    if (status == NavPathStatus::Invalid) return false;
    status_ = status;
    p.corridor.setCorridor(NavPoint(end), polys, n);
    p.active = true;
    // The requested target, not `end`: after a partial path the two differ, and storing `end`
    // would leave the destination pending and replan on every move.
    planned_ = target;
    return true;
}

bool NavMeshAgent::setDestination(Vec3 target) {
    destination = target;
    // When this fails, `planned_` still differs from a new destination, so move() tries again once
    // the agent is on the mesh.
    if (!attach()) return false;
    if (plan(target)) return true;
    planned_ = target;  // not reachable now: do not retry every move
    return false;
}

void NavMeshAgent::resetPath() {
    path_->active = false;
    status_ = NavPathStatus::Invalid;
    // Making both equal leaves nothing pending, so the next move does not plan back to the old
    // destination.
    destination = planned_ = transform().position();
}

bool NavMeshAgent::warp(Vec3 position) {
    transform().setPosition(position + Vec3::up() * baseOffset);
    // Forces a fresh lookup, even where attach() would see no move; attach() then also replans an
    // active path from the new place.
    path_->onMesh = false;
    if (!attach()) return false;
    Vec3 on = navVec(path_->corridor.getPos());
    transform().setPosition(on + Vec3::up() * baseOffset);
    path_->written = on;
    path_->hasWritten = true;
    return true;
}

bool NavMeshAgent::hasPath() const {
    return path_->active;
}
bool NavMeshAgent::pathPending() const {
    return !(destination == planned_);
}
bool NavMeshAgent::isOnNavMesh() const {
    return path_->onMesh;
}

std::vector<Vec3> NavMeshAgent::pathCorners() const {
    std::vector<Vec3> out;
    NavMesh::Impl* m = meshImpl();
    if (!m || !path_->active) return out;
    auto& corridor = path_->corridor;
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    int n = corridor.findCorners(verts, flags, polys, kMaxCorners, m->query, &m->filter);
    out.push_back(navVec(corridor.getPos()));
    for (int i = 0; i < n; ++i) out.push_back(navVec(&verts[i * 3]));
    // Beyond kMaxCorners the list is cut off before the end; the target closes it with a straight
    // leg, so a length summed from it can be shorter than the real path.
    if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END))
        out.push_back(navVec(corridor.getTarget()));
    return out;
}

float NavMeshAgent::remainingDistance() const {
    if (!path_->active) return kInfinity;
    std::vector<Vec3> c = pathCorners();
    float d = 0;
    for (size_t i = 1; i < c.size(); ++i) d += distance(c[i - 1], c[i]);
    return d;
}

void NavMeshAgent::move(float dt) {
    if (!attach()) {
        velocity_ = {};
        return;
    }
    NavMesh::Impl* m = meshImpl();
    detail::AgentPath& p = *path_;
    if (pathPending()) setDestination(destination);

    Vec3 here = navVec(p.corridor.getPos());
    Vec3 dir;
    float desired = 0;
    float stepLimit = kInfinity;
    bool arrived = !p.active;
    if (p.active) {
        std::vector<Vec3> c = pathCorners();
        float remaining = 0;
        for (size_t i = 1; i < c.size(); ++i) remaining += distance(c[i - 1], c[i]);
        // With 5 m of path and a stopping distance of 2, `left` is 3; the agent has arrived once
        // that falls to 1 mm.
        float left = remaining - std::max(stoppingDistance, 0.0f);
        arrived = c.size() < 2 || left <= 1e-3f;
        if (!arrived) {
            dir = flat(c[1] - here).normalized();
            // The next corner can lie straight above or below the agent, which gives no horizontal
            // direction; the one after it is used then.
            if (dir.sqrMagnitude() == 0 && c.size() > 2) dir = flat(c[2] - here).normalized();
            desired = isStopped ? 0.0f : std::max(speed, 0.0f);
            // The highest speed that can still brake to zero within `left`, v = sqrt(2·a·d): at
            // acceleration 8 and 1 m left, 4 m/s. At speed 3.5 braking sets in about 0.77 m before
            // the stop.
            if (autoBraking)
                desired = std::min(desired, std::sqrt(2 * std::max(acceleration, 0.1f) * left));
            stepLimit = left;
        }
    }
    // Speed changes at `acceleration`; the direction follows the path's corners at once,
    // so an agent rounds a wall's corner instead of sliding along the wall. At the end of
    // its path it stands still.
    float accel = std::max(acceleration, 0.0f) * dt;
    if (arrived)
        currentSpeed_ = 0;
    else
        currentSpeed_ = desired > currentSpeed_ ? std::min(desired, currentSpeed_ + accel)
                                                : std::max(desired, currentSpeed_ - accel);
    Vec3 heading = dir.sqrMagnitude() > 0 ? dir : flat(velocity_).normalized();
    // Capped at the distance left, so a long frame cannot carry the agent past its stopping point.
    float step = std::min(currentSpeed_ * dt, stepLimit);
    if (heading.sqrMagnitude() == 0) step = 0;

    Vec3 next = here + heading * step;
    // The corridor keeps the move on the mesh surface and may end short of `next`. Position and
    // velocity are therefore taken from where it really got to, height included.
    if (step > 0) p.corridor.movePosition(NavPoint(next), m->query, &m->filter);
    Vec3 now = navVec(p.corridor.getPos());
    velocity_ = (now - here) / dt;

    if (updatePosition) {
        transform().setPosition(now + Vec3::up() * baseOffset);
        // Recorded so that the next attach() does not mistake this move for one made by other
        // code.
        p.written = now;
        p.hasWritten = true;
    }
    Vec3 look = flat(velocity_);
    // Below 0.1 m/s (0.01 squared) the object keeps its facing, as so small a velocity gives no
    // steady direction.
    if (updateRotation && look.sqrMagnitude() > 0.01f) {
        Quat goal = Quat::lookRotation(look.normalized());
        transform().setRotation(rotateTowards(transform().rotation(), goal, angularSpeed * dt));
    }
}

}  // namespace nw
