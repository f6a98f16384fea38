// Library shapes for our colliders, with the object's scale baked in.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace nw {
using detail::toBt;

namespace {
// Half extent (metres) above which a static box is built from triangles.
constexpr float kLargeBox = 50;
}  // namespace

btCollisionShape* makeShape(const Collider& c, Vec3 s, bool dynamic, btTriangleMesh*& mesh,
                            std::vector<float>& heights, float& volume) {
    if (auto* field = dynamic_cast<const HeightFieldCollider*>(&c)) {
        if (dynamic || !field->usable()) return nullptr;
        heights = field->heights;
        const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
        // Up is Y; quads split from their first corner to the opposite one, as the
        // collider says (the library's default is the other diagonal).
        auto* shape = new btHeightfieldTerrainShape(field->columns, field->rows, heights.data(),
                                                    *lo, *hi, 1, true);
        shape->setLocalScaling(btVector3(field->cell * s.x, s.y, field->cell * s.z));
        volume = 0;
        return shape;
    }
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        Vec3 half = scale(box->size, s) * 0.5f;
        half = {std::max(half.x, 1e-3f), std::max(half.y, 1e-3f), std::max(half.z, 1e-3f)};
        volume = 8 * half.x * half.y * half.z;
        if (!dynamic && std::max({half.x, half.y, half.z}) > kLargeBox) {
            // The library's ray test against a convex box loses precision with the box's size:
            // on a 2 km ground plane wheel rays miss now and then and cars bounce. Triangles
            // are hit exactly.
            mesh = new btTriangleMesh();
            auto corner = [&](int i) {
                return btVector3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                 i & 4 ? half.z : -half.z);
            };
            static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                            {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
            for (const auto& f : faces) {
                mesh->addTriangle(corner(f[0]), corner(f[1]), corner(f[2]));
                mesh->addTriangle(corner(f[0]), corner(f[2]), corner(f[3]));
            }
            return new btBvhTriangleMeshShape(mesh, true);
        }
        return new btBoxShape(btVector3(half.x, half.y, half.z));
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        float r = std::max(1e-3f, sphere->radius * std::max({s.x, s.y, s.z}));
        volume = 4.18879f * r * r * r;
        return new btSphereShape(r);
    }
    if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        int axis = std::clamp(cap->direction, 0, 2);
        float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
        float across = axis == 0   ? std::max(s.y, s.z)
                       : axis == 1 ? std::max(s.x, s.z)
                                   : std::max(s.x, s.y);
        float r = std::max(1e-3f, cap->radius * across);
        float h = std::max(0.0f, cap->height * along - 2 * r);
        volume = 3.14159f * r * r * h + 4.18879f * r * r * r;
        if (axis == 0) return new btCapsuleShapeX(r, h);
        if (axis == 2) return new btCapsuleShapeZ(r, h);
        return new btCapsuleShape(r, h);
    }
    if (auto* meshCollider = dynamic_cast<const MeshCollider*>(&c)) {
        const auto& v = meshCollider->vertices;
        const auto& tri = meshCollider->triangles;
        auto at = [&](int i) { return toBt<btVector3>(scale(v[static_cast<size_t>(i)], s)); };
        auto valid = [&](int i) { return i >= 0 && static_cast<size_t>(i) < v.size(); };
        if (dynamic) {  // a moving mesh collides as its convex hull
            auto* hull = new btConvexHullShape();
            for (const Vec3& p : v) hull->addPoint(toBt<btVector3>(scale(p, s)), false);
            hull->recalcLocalAabb();
            btVector3 lo, hi;
            hull->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 d = hi - lo;
            volume = static_cast<float>(d.x() * d.y() * d.z());
            return hull;
        }
        mesh = new btTriangleMesh();
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            if (!valid(tri[i]) || !valid(tri[i + 1]) || !valid(tri[i + 2])) continue;
            mesh->addTriangle(at(tri[i]), at(tri[i + 1]), at(tri[i + 2]));
        }
        if (mesh->getNumTriangles() == 0) {
            delete mesh;
            mesh = nullptr;
            return nullptr;
        }
        volume = 0;
        return new btBvhTriangleMeshShape(mesh, true);
    }
    return nullptr;
}

}  // namespace nw
