// Materials are made once per build and shared by every object of the same look.
#include "platform/world/WorldScene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/world/SceneryMeshes.h"
#include "platform/world/Terrain.h"

namespace nw {

MaterialPtr worldMaterial(WorldLook look, WorldTheme theme) {
    const char* ground = theme == WorldTheme::Desert     ? "sand"
                         : theme == WorldTheme::Mountain ? "snow"
                                                         : "grass";
    auto m = std::make_shared<Material>("world");
    switch (look) {
        case WorldLook::Asphalt:
            m->name = "asphalt";
            m->texture = "asphalt";
            m->setColor({0.75f, 0.75f, 0.75f, 1});
            break;
        case WorldLook::Marking:
            m->name = "marking";
            m->setColor({0.95f, 0.95f, 0.9f, 1});
            break;
        case WorldLook::Kerb:
            m->name = "kerb";
            break;
        case WorldLook::Verge:
            m->name = "verge";
            m->texture = ground;
            m->setColor({0.8f, 0.78f, 0.7f, 1});
            m->textureScale = {1, 1};
            break;
        case WorldLook::Barrier:
            m->name = "barrier";
            m->setColor({0.78f, 0.78f, 0.76f, 1});
            m->gloss = 0.3f;
            break;
        case WorldLook::Concrete:
            m->name = "concrete";
            m->setColor({0.62f, 0.61f, 0.58f, 1});
            break;
        case WorldLook::Ramp:
            m->name = "ramp";
            m->setColor({0.9f, 0.55f, 0.12f, 1});
            break;
        case WorldLook::Ground:
            m->name = "ground";
            m->texture = ground;
            break;
        case WorldLook::Water:
            // Blended over the bed, so the shallows show the ground through them.
            m->name = "water";
            m->texture = "water";
            m->setColor({0.22f, 0.45f, 0.62f, 0.72f});
            m->transparent = true;
            m->gloss = 0.6f;
            break;
    }
    return m;
}

namespace {

// Collision triangles are grouped by where they lie, this many metres a side: a wheel's ray
// then walks the tree of one small group, not of a road kilometres long.
constexpr float kCollisionCell = 64;

// The mesh's triangles as static triangle colliders on `o`, one per cell of the ground their
// middles fall in, each with only the vertices it uses.
void addMeshColliders(GameObject& o, const Mesh& mesh) {
    const auto& v = mesh.vertices;
    const auto& tri = mesh.triangles;
    std::map<std::pair<int, int>, std::vector<int>> cells;
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        const int a = tri[i], b = tri[i + 1], c = tri[i + 2];
        if (std::min({a, b, c}) < 0 || static_cast<size_t>(std::max({a, b, c})) >= v.size())
            continue;
        const Vec3 mid = (v[a] + v[b] + v[c]) / 3.0f;
        const auto key = std::make_pair(static_cast<int>(std::floor(mid.x / kCollisionCell)),
                                        static_cast<int>(std::floor(mid.z / kCollisionCell)));
        cells[key].insert(cells[key].end(), {a, b, c});
    }
    std::vector<int> local(v.size(), -1);
    for (auto& [key, indices] : cells) {
        auto& collider = o.addComponent<MeshCollider>();
        collider.triangles.reserve(indices.size());
        for (int i : indices) {
            if (local[i] < 0) {
                local[i] = static_cast<int>(collider.vertices.size());
                collider.vertices.push_back(v[i]);
            }
            collider.triangles.push_back(local[i]);
        }
        for (int i : indices) local[i] = -1;
    }
}

bool hasHoles(const HeightField& t, const WorldPiece& p) {
    for (int r = p.r0; r < p.r1; ++r)
        for (int c = p.c0; c < p.c1; ++c)
            if (t.hole(c, r)) return true;
    return false;
}

}  // namespace

GameObject& buildWorldObjects(Scene& scene, const GeneratedWorld& world, GameObject* parent) {
    GameObject& root = scene.create("world: " + world.name, parent);
    GameObject& pieces = scene.create("pieces", &root);
    std::map<WorldLook, MaterialPtr> looks;
    for (const WorldPiece& p : world.pieces) {
        MaterialPtr& mat = looks[p.look];
        if (!mat) mat = worldMaterial(p.look, world.theme);
        GameObject& o = scene.create(p.name, &pieces);
        o.setTag(p.tag);
        auto& r = o.addComponent<MeshRenderer>(p.mesh, mat);
        // Roads and terrain lie flat under everything: their shadows fall on nothing.
        r.castShadows = p.look == WorldLook::Barrier || p.look == WorldLook::Concrete ||
                        p.look == WorldLook::Ramp;
        if (p.collide && p.terrainChunk && !hasHoles(world.terrain, p)) {
            // No tree of triangles to build: a 2 km terrain is ready at once.
            const HeightField& t = world.terrain;
            auto& c = o.addComponent<HeightFieldCollider>();
            c.columns = p.c1 - p.c0 + 1;
            c.rows = p.r1 - p.r0 + 1;
            c.cell = t.cell;
            for (int r = p.r0; r <= p.r1; ++r)
                for (int k = p.c0; k <= p.c1; ++k) c.heights.push_back(t.point(k, r));
            // The object stands at the world's origin (its mesh is in world space); the
            // field starts at the chunk's first point.
            c.center = {t.origin.x + t.cell * static_cast<float>(p.c0), 0,
                        t.origin.y + t.cell * static_cast<float>(p.r0)};
        } else if (p.collide) {
            addMeshColliders(o, *p.mesh);
        }
    }
    // Each water's trigger: a car in any of its boxes is in the water.
    for (const WorldWater& w : world.water) {
        GameObject& o = scene.create("water: " + w.name, &root);
        o.setTag("water");
        for (const Bounds& b : w.volumes) {
            auto& c = o.addComponent<BoxCollider>();
            c.center = b.center;
            c.size = b.size;
            c.isTrigger = true;
        }
    }
    // Behind the rim, walls nothing gets past: the world ends there.
    const HeightField& t = world.terrain;
    if (!t.empty()) {
        GameObject& edges = scene.create("edges", &root);
        const float span = t.cell * static_cast<float>(t.columns - 1);
        const Vec3 mid{t.origin.x + span * 0.5f, 0, t.origin.y + span * 0.5f};
        float low = t.heights[0];
        for (float h : t.heights) low = std::min(low, h);
        const float height = 1000;
        for (int side = 0; side < 4; ++side) {
            auto& c = edges.addComponent<BoxCollider>();
            const bool alongX = side < 2;
            const float out = (side % 2 ? 1.0f : -1.0f) * (span * 0.5f + 1);
            c.center = mid + (alongX ? Vec3{0, 0, out} : Vec3{out, 0, 0}) +
                       Vec3{0, low - 10 + height * 0.5f, 0};
            c.size = alongX ? Vec3{span + 4, height, 2} : Vec3{2, height, span + 4};
        }
    }
    GameObject& scenery = scene.create("scenery", &root);
    auto shared = std::make_shared<Material>("scenery");
    for (const SceneryItem& s : world.scenery) {
        GameObject& o = scene.create(sceneryKindName(s.kind), &scenery);
        o.transform().setPosition(s.position);
        o.transform().setRotation(Quat::euler(0, s.yaw, 0));
        o.transform().setLocalScale({s.scale, s.scale, s.scale});
        auto& r = o.addComponent<MeshRenderer>(sceneryMesh(s.kind, s.theme, s.variant), shared);
        r.fadeWhenInTheWay = s.kind == SceneryKind::Tree || s.kind == SceneryKind::Lamp;
        const Bounds block = sceneryBlock(s.kind, s.theme, s.variant);
        if (block.size.x > 0) {
            auto& c = o.addComponent<BoxCollider>();
            c.center = block.center;
            c.size = block.size;
            c.grouped = true;  // thousands of them, none ever moved
        }
    }
    return root;
}

}  // namespace nw
