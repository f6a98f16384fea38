// Plain data the physics layer hands to game code: force modes, contacts, collisions,
// ray hits. No physics library type ever appears here.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Math.h"

namespace nw {

class Collider;
class Rigidbody;

// How addForce interprets its vector: Force (newtons, over the step), Acceleration (m/s²,
// mass ignored), Impulse (newton seconds, at once), VelocityChange (m/s, mass ignored).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Rotation and position axes a rigidbody may not move along.
enum RigidbodyConstraints : unsigned {
    FreezeNone = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

struct ContactPoint {
    Vec3 point;
    Vec3 normal;           // from the other collider toward this one
    float separation = 0;  // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a behaviour receives when its object starts touching another. Valid during the call.
struct Collision {
    Ref<GameObject> gameObject;      // the other side's object
    Collider* collider = nullptr;    // the other side's collider
    Rigidbody* rigidbody = nullptr;  // the other side's body, if any
    // Velocity of the other side minus this side's at the first contact point, as they
    // were just before the step in which they met.
    Vec3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Transform* transform() const;
};

}  // namespace nw
