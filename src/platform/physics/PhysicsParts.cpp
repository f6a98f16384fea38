// Mapping what the library reports (an object and a compound child index) back to the
// collider slot, one rule for contacts, overlaps and rays alike.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsSlots.h"

namespace nw::detail {

ColliderSlot* partAt(const BodySlot& body, int childIndex) {
    // Parts carry the child index the body's compound was built with; match on it rather
    // than on the position in the list alone, which may change before the next rebuild.
    if (childIndex >= 0) {
        auto at = static_cast<size_t>(childIndex);
        if (at < body.parts.size() && body.parts[at]->childIndex == childIndex)
            return body.parts[at];  // the usual case: the list is in child order
        for (ColliderSlot* part : body.parts)
            if (part->childIndex == childIndex) return part;
    }
    return body.parts.size() == 1 ? body.parts[0] : nullptr;
}

ColliderSlot* colliderHit(const btCollisionObject* obj, int childIndex) {
    if (!obj) return nullptr;
    switch (obj->getUserIndex()) {
        case kStaticSlot:
        case kGhostSlot:
            return static_cast<ColliderSlot*>(obj->getUserPointer());
        case kBodySlot:
            return partAt(*static_cast<const BodySlot*>(obj->getUserPointer()), childIndex);
        case kGroupSlot: {
            const auto& parts = static_cast<const StaticGroup*>(obj->getUserPointer())->parts;
            return childIndex >= 0 && static_cast<size_t>(childIndex) < parts.size()
                       ? parts[static_cast<size_t>(childIndex)]
                       : nullptr;
        }
        default:
            return nullptr;
    }
}

}  // namespace nw::detail
