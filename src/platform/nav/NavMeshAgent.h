// A navigation agent: moves its object over the scene's navigation mesh toward a
// destination, around whatever the mesh leaves out (walls, buildings). It walks at
// `speed`, speeds up and slows down at `acceleration`, turns its object toward where it
// goes at `angularSpeed`, and stops `stoppingDistance` short of the destination.
// Agents move once a frame after every behaviour's update, in scaled time. Setting
// `destination` (the field, or setDestination) plans a path at the next move; moving
// the object from code puts the agent where it was moved.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/nav/NavMesh.h"

namespace nw {

namespace detail {
struct AgentPath;
}

class NavMeshAgent final : public Behaviour {
public:
    float speed = 3.5f;          // metres per second
    float angularSpeed = 120;    // degrees per second
    float acceleration = 8;      // metres per second²
    float stoppingDistance = 0;  // metres short of the destination
    bool autoBraking = true;     // slow down so as to stop at the destination, not past it
    float baseOffset = 0;        // height of the object's origin above the mesh
    bool isStopped = false;      // holds the agent where it is, keeping its path
    bool updatePosition = true;
    bool updateRotation = true;
    // Where the agent is going. Written directly it is picked up at the next move.
    Vec3 destination;

    // Plans a path to `target` now; false when neither the agent nor the target is near
    // the mesh (the old path is then kept).
    bool setDestination(Vec3 target);
    void resetPath();
    // Puts the agent at `position` (snapped onto the mesh), keeping its destination.
    bool warp(Vec3 position);

    bool hasPath() const;
    bool pathPending() const;  // a changed destination not planned yet
    NavPathStatus pathStatus() const { return status_; }
    // Along the path from the agent to its end; infinity without a path.
    float remainingDistance() const;
    Vec3 velocity() const { return velocity_; }
    bool isOnNavMesh() const;
    // The corners ahead, starting at the agent's position and ending at the path's end.
    std::vector<Vec3> pathCorners() const;

    NavMeshAgent();
    ~NavMeshAgent() override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // One move of `dt` seconds (called by the navigation system).
    void move(float dt);

private:
    bool plan(Vec3 target);
    bool attach();
    Vec3 agentPosition() const;
    std::unique_ptr<detail::AgentPath> path_;
    Vec3 planned_;  // the destination the path was planned for
    Vec3 velocity_;
    float currentSpeed_ = 0;
    NavPathStatus status_ = NavPathStatus::Invalid;
    bool registered_ = false;
    friend class NavigationSystem;
};

}  // namespace nw
