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
// Every enabled collider whose shape touches the sphere (triggers too unless told not to).
std::vector<Collider*> overlapSphere(Vec3 centre, float radius, bool hitTriggers = true);
Vec3 gravity();
void setGravity(Vec3 g);

}  // namespace nw::Physics
