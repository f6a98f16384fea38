// Joint registration with the world; the constraint itself is made there.
#include "platform/physics/Joint.h"

#include "platform/physics/PhysicsWorld.h"

namespace nw {

void Joint::onEnable() {
    if (auto* w = physicsWorld()) w->add(*this);
}

void Joint::onDisable() {
    if (auto* w = physicsWorld()) w->remove(*this);
}

Joint::~Joint() {
    if (slot_)
        if (auto* w = physicsWorld()) w->remove(*this);
}

}  // namespace nw
