// Pose arithmetic through the parent chain, the cached world pose, and re-parenting.
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace nw {

// Holds the local pose as the state and the world pose as a cache worked out from it. Local
// setters store a value and call touched(), which marks the subtree stale; world reads call
// refresh(), which recomputes through the parents; world setters convert into the parent's space
// and end in a local setter. setParent() keeps parent_ and both children_ lists in step, then
// tells the engine, if there is one.
void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touched();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    touched();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touched();
}

// Bumps the version itself because markStale() returns at once, without counting, when the
// transform is already stale.
void Transform::touched() {
    ++worldVersion_;
    markStale();
}

void Transform::markStale() {
    if (stale_) return;
    stale_ = true;
    ++worldVersion_;
    for (Transform* c : children_) c->markStale();
}

void Transform::recompute() const {
    if (parent_) {
        const Transform& p = *parent_;
        // The parent goes first: its cached pose feeds the products below, and clearing stale_
        // here under a stale parent would stop later markStale() walks before they reach this
        // transform.
        p.refresh();
        worldRotation_ = p.worldRotation_ * localRotation_;
        worldScale_ = scale(p.worldScale_, localScale_);
        worldPosition_ = p.worldRotation_ * scale(p.worldScale_, localPosition_) + Vec3{};
        worldPosition_ = worldPosition_ + p.worldPosition_;
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    stale_ = false;
}

Vec3 Transform::position() const {
    refresh();
    return worldPosition_;
}

Quat Transform::rotation() const {
    refresh();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    refresh();
    return worldScale_;
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
    setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 p = rotation() * scale(lossyScale(), local) + Vec3{};
    return p + position();
}

// Undoes transformPoint() in reverse order: position, rotation, scale. With the transform at x =
// 10, unrotated and scaled by 2, world x 14 gives (14 - 10) / 2 = 2. An axis scaled to about zero
// gives 0 instead of infinity.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 d = rotation().inverse() * (world - position());
    Vec3 s = lossyScale();
    auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v; };
    return {d.x * safe(s.x), d.y * safe(s.y), d.z * safe(s.z)};
}

void Transform::translate(Vec3 d, bool worldSpace) {
    setPosition(position() + (worldSpace ? d : rotation() * d));
}

void Transform::rotate(Vec3 e, bool worldSpace) {
    Quat q = Quat::euler(e);
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    if (worldSpace)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angleAxis(degrees, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quat::lookRotation(d, worldUp));
}

void Transform::setParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    // Starts at p itself, so parenting a transform to itself is refused too.
    for (Transform* t = p; t; t = t->parent_) {
        if (t == this) {
            Log::error("cannot parent " + name() + " under its own descendant");
            return;
        }
    }
    // Read before the links change, while they still give the pose under the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = p ? p->lossyScale() : Vec3::one();
        // World scale 2 under a parent scale of 4 becomes local 0.5; where the parent's axis is
        // near zero, the world value is kept as the local one.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        setLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    } else {
        touched();
    }
    if (!Engine::hasCurrent()) return;
    // An object belongs to the scene of its root, so it is unloaded with its parent.
    if (p && &p->gameObject().scene() != &gameObject().scene())
        Engine::current().moveSubtree(gameObject(), p->gameObject().scene());
    Engine::current().activeChanged(gameObject());
}

// Tries same-named children in order: when the first "a" has no "b" below it, "a/b" goes on to the
// next "a".
Transform* Transform::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->name() == head) {
            if (slash == std::string_view::npos) return c;
            if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<size_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

}  // namespace nw
