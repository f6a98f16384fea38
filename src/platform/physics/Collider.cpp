// Collider registration with the world and the bounds of each shape.
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSlots.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace nw {

namespace {

// The world box of a local box given by its centre and half extents.
Bounds boxBounds(const Transform& t, Vec3 centre, Vec3 half) {
    Quat r = t.rotation();
    Vec3 s = t.lossyScale();
    // A mirrored object has a negative scale, so the signs are dropped to keep the extents
    // positive.
    half = {std::fabs(half.x * s.x), std::fabs(half.y * s.y), std::fabs(half.z * s.z)};
    Vec3 ax = r * Vec3{half.x, 0, 0}, ay = r * Vec3{0, half.y, 0}, az = r * Vec3{0, 0, half.z};
    // Each world axis adds up the reach of the three rotated half axes. Halves of (2, 1, 1) turned
    // 45 degrees about Y reach 1.41 + 0.71 = 2.12 along X.
    Vec3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
           std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
           std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    return Bounds{t.transformPoint(centre), e * 2.0f};
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
    // While registered, the answer is the body recorded in the slot; otherwise the nearest one is
    // looked up through the parents.
    if (slot_) return slot_->rigidbody;
    return getComponentInParent<Rigidbody>();
}

Vec3 Collider::closestPointOnBounds(Vec3 p) const {
    Bounds b = bounds();
    Vec3 lo = b.min(), hi = b.max();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

void Collider::onEnable() {
    if (auto* w = physicsWorld()) w->add(*this);
}

void Collider::onDisable() {
    if (auto* w = physicsWorld()) w->remove(*this);
}

// A slot still set means the world still holds this collider, so it must be taken out before its
// memory goes.
Collider::~Collider() {
    if (slot_)
        if (auto* w = physicsWorld()) w->remove(*this);
}

Bounds BoxCollider::bounds() const {
    return boxBounds(transform(), center, size * 0.5f);
}

Bounds SphereCollider::bounds() const {
    Vec3 s = transform().lossyScale();
    // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 under scale (1, 3, 2)
    // becomes 1.5.
    float r = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return Bounds{transform().transformPoint(center), {2 * r, 2 * r, 2 * r}};
}

Bounds CapsuleCollider::bounds() const {
    Vec3 half{radius, radius, radius};
    // A height below the diameter leaves just a ball: height 0.6 with radius 0.5 still reaches 0.5
    // each way.
    float h = std::max(height * 0.5f, radius);
    if (direction == 0)
        half.x = h;
    else if (direction == 2)
        half.z = h;
    else
        half.y = h;
    return boxBounds(transform(), center, half);
}

Bounds MeshCollider::bounds() const {
    // With no vertices there is nothing to start the minimum and maximum from, so the box has no
    // size.
    if (vertices.empty()) return Bounds{transform().position(), {}};
    Vec3 lo = transform().transformPoint(vertices[0]), hi = lo;
    for (const Vec3& v : vertices) {
        Vec3 p = transform().transformPoint(v);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return Bounds{(lo + hi) * 0.5f, hi - lo};
}

bool HeightFieldCollider::usable() const {
    // The sign checks come before the casts to size_t, which would turn a negative count into a
    // huge one.
    return columns >= 2 && rows >= 2 && cell > 0 && std::isfinite(cell) &&
           heights.size() == static_cast<size_t>(columns) * static_cast<size_t>(rows) &&
           std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); });
}

Vec3 HeightFieldCollider::shapeOffset() const {
    if (!usable()) return {};
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    // Five columns 2 apart span 8, so the middle is at x = 4; heights from -1 to 3 put it at y =
    // 1.
    return {cell * static_cast<float>(columns - 1) * 0.5f, (*lo + *hi) * 0.5f,
            cell * static_cast<float>(rows - 1) * 0.5f};
}

Bounds HeightFieldCollider::bounds() const {
    if (!usable()) return Bounds{transform().position(), {}};
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    const float w = cell * static_cast<float>(columns - 1), l = cell * static_cast<float>(rows - 1);
    Vec3 a = transform().transformPoint(center), b = a;
    for (int i = 0; i < 8; ++i) {
        // The three bits of `i` choose the corner: 5 is binary 101, so far X, lowest height, far
        // Z.
        const Vec3 p = transform().transformPoint(
            center + Vec3{i & 1 ? w : 0, i & 2 ? *hi : *lo, i & 4 ? l : 0});
        // The first corner replaces the starting value, or heights of 10 to 20 would give a box
        // reaching down to `center`.
        if (i == 0) a = b = p;
        a = {std::min(a.x, p.x), std::min(a.y, p.y), std::min(a.z, p.z)};
        b = {std::max(b.x, p.x), std::max(b.y, p.y), std::max(b.z, p.z)};
    }
    return Bounds{(a + b) * 0.5f, b - a};
}

}  // namespace nw
