// What the navigation mesh is baked from: the static colliders of the loaded scenes as
// world-space triangles. Spheres and capsules count as the boxes around them.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"

namespace nw {

namespace {

// A box of half extents `half` about `centre`, in the object's local space.
void addLocalBox(NavGeometry& geo, const Transform& t, Vec3 centre, Vec3 half) {
    Vec3 c[8];
    for (int i = 0; i < 8; ++i) {
        Vec3 local{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
        c[i] = t.transformPoint(centre + local);
    }
    geo.addBox(c);
}

}  // namespace

NavGeometry gatherStaticGeometry(const Engine& engine) {
    NavGeometry geo;
    for (Collider* c : engine.findObjectsOfType<Collider>()) {
        // Movers are not ground: bodies, and agents' own colliders (an agent must not start
        // inside the hole its own shape would cut).
        if (c->isTrigger || c->attachedRigidbody() || c->getComponentInParent<NavMeshAgent>())
            continue;
        const Transform& t = c->transform();
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            addLocalBox(geo, t, box->center, box->size * 0.5f);
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
            std::vector<Vec3> world;
            world.reserve(mesh->vertices.size());
            for (const Vec3& v : mesh->vertices) world.push_back(t.transformPoint(v));
            geo.addTriangles(world, mesh->triangles);
        } else if (auto* field = dynamic_cast<HeightFieldCollider*>(c)) {
            if (!field->usable()) continue;
            std::vector<Vec3> world;
            std::vector<int> tris;
            const int cols = field->columns, rows = field->rows;
            for (int r = 0; r < rows; ++r)
                for (int k = 0; k < cols; ++k)
                    world.push_back(t.transformPoint(
                        c->center + Vec3{field->cell * static_cast<float>(k),
                                         field->heights[static_cast<size_t>(r * cols + k)],
                                         field->cell * static_cast<float>(r)}));
            for (int r = 0; r + 1 < rows; ++r)
                for (int k = 0; k + 1 < cols; ++k) {
                    const int a = r * cols + k, b = a + 1, cc = a + cols, d = cc + 1;
                    tris.insert(tris.end(), {a, cc, d, a, d, b});
                }
            geo.addTriangles(world, tris);
        } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
            Vec3 half{cap->radius, cap->radius, cap->radius};
            float h = std::max(cap->height * 0.5f, cap->radius);
            (cap->direction == 0 ? half.x : cap->direction == 2 ? half.z : half.y) = h;
            addLocalBox(geo, t, cap->center, half);
        } else {
            Bounds b = c->bounds();
            Vec3 lo = b.min(), hi = b.max();
            Vec3 corners[8];
            for (int i = 0; i < 8; ++i)
                corners[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
            geo.addBox(corners);
        }
    }
    return geo;
}

}  // namespace nw
