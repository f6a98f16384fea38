// Colliders: the shapes of scene objects. A collider on an object with a rigidbody (on it
// or an ancestor) moves with that body; without one it is static. A trigger reports
// overlaps instead of colliding. Size and trigger changes take effect when the collider
// is next enabled.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace nw {

namespace detail {
struct ColliderSlot;
}

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vec3 center;  // local offset of the shape
    float friction = 0.6f;
    float bounciness = 0;
    // Static and left in place (a world's scenery): kept with its neighbours in one library
    // object per patch of ground, so rays and the broadphase meet a few dozen objects rather
    // than thousands. It collides, is hit and is reported exactly as alone; moving one
    // still works, at the cost of regrouping it. Not for triggers, bodies or meshes.
    bool grouped = false;

    // The rigidbody this collider moves with, or null when it is static.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape.
    virtual Bounds bounds() const = 0;
    // Where the library centres the shape, in local space past `center` (a height field's
    // middle; nothing for the others).
    virtual Vec3 shapeOffset() const { return {}; }
    // Closest point of the bounds to `p` (p itself when inside).
    Vec3 closestPointOnBounds(Vec3 p) const;

    void onEnable() override;
    void onDisable() override;
    ~Collider() override;

    detail::ColliderSlot* slot() const { return slot_; }

private:
    friend class PhysicsWorld;
    detail::ColliderSlot* slot_ = nullptr;
};

class BoxCollider final : public Collider {
public:
    Vec3 size{1, 1, 1};
    Bounds bounds() const override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    Bounds bounds() const override;
};

// Axis 0 = X, 1 = Y, 2 = Z; height includes both caps.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    Bounds bounds() const override;
};

// A static triangle mesh in the object's local space (scaled by the object).
class MeshCollider final : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;  // three indices per triangle
    Bounds bounds() const override;
};

// A static height field in the object's local space (scaled by the object): `columns` by
// `rows` heights, row by row with rows along Z, points `cell` metres apart from the local
// origin; each cell is split from its (column, row) corner to the opposite one. Nothing to
// build but a box of bounds, where a triangle mesh of the same ground builds a tree of them.
// Static only: on a body it collides as nothing.
class HeightFieldCollider final : public Collider {
public:
    int columns = 0, rows = 0;
    float cell = 1;
    std::vector<float> heights;  // columns * rows of them; fewer or bad: no shape
    Bounds bounds() const override;
    Vec3 shapeOffset() const override;
    bool usable() const;
};

}  // namespace nw
