// Scene queries against the running engine's physics world. Without a world (headless
// engines that never added one) they find nothing.
#pragma once

#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace nw::Physics {

// The first collider along the ray within maxDistance. Triggers are skipped unless asked.
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
             bool hitTriggers = false);
bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity);
// The first solid collider a sphere of `radius` swept from origin along direction touches
// within maxDistance (the distance is the centre's travel); `ignore`'s colliders are passed
// through, so a camera can look from a car without meeting the car itself.
bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                const Rigidbody* ignore = nullptr);
// Every enabled collider whose shape touches the sphere (triggers too unless told not to).
std::vector<Collider*> overlapSphere(Vec3 centre, float radius, bool hitTriggers = true);
Vec3 gravity();
void setGravity(Vec3 g);

}  // namespace nw::Physics
