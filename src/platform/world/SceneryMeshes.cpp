// Low shapes from boxes and prisms: a handful of faces each, since a world stands
// thousands of them. Faces are wound clockwise seen from outside, as the primitives are.
#include "platform/world/SceneryMeshes.h"

#include <cmath>
#include <map>
#include <tuple>

namespace nw {

namespace {

// Builds each scenery mesh on its first request and hands out the same one afterwards. sceneryMesh
// looks up kind, theme and variant in a static map and, for a new entry, calls that kind's
// builder, which appends coloured boxes and prisms. The sides of both shapes go through quad,
// which gives each face its own four vertices, indexed from the mesh's current count, so parts can
// be added in any order. Bounds are computed once all parts are in, and sceneryBlock relies on
// them.
void quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col) {
    const int base = static_cast<int>(m.vertices.size());
    const Vec3 n = cross(b - a, c - a).normalized();
    for (Vec3 v : {a, b, c, d}) {
        m.vertices.push_back(v);
        m.normals.push_back(n);
        m.colors.push_back(col);
    }
    m.uv.insert(m.uv.end(), {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A box about `c` with half sizes `h`, turned `yaw` degrees about Y.
void box(Mesh& m, Vec3 c, Vec3 h, Color col, float yaw = 0) {
    const Quat q = Quat::euler(0, yaw, 0);
    auto p = [&](float x, float y, float z) { return c + q * Vec3{x * h.x, y * h.y, z * h.z}; };
    // Each face's corners below run counter-clockwise seen from outside; quad wants them
    // the other way round.
    auto face = [&](Vec3 a, Vec3 b, Vec3 cc, Vec3 d) { quad(m, d, cc, b, a, col); };
    face(p(-1, -1, 1), p(-1, 1, 1), p(1, 1, 1), p(1, -1, 1));      // front (+Z)
    face(p(1, -1, -1), p(1, 1, -1), p(-1, 1, -1), p(-1, -1, -1));  // back
    face(p(1, -1, 1), p(1, 1, 1), p(1, 1, -1), p(1, -1, -1));      // right
    face(p(-1, -1, -1), p(-1, 1, -1), p(-1, 1, 1), p(-1, -1, 1));  // left
    face(p(-1, 1, 1), p(-1, 1, -1), p(1, 1, -1), p(1, 1, 1));      // top
    face(p(-1, -1, -1), p(-1, -1, 1), p(1, -1, 1), p(1, -1, -1));  // bottom
}

// A prism or cone standing on `base`: radius r0 at the bottom, r1 at the top.
void prism(Mesh& m, Vec3 base, float r0, float r1, float height, int sides, Color col) {
    const Vec3 top = base + Vec3{0, height, 0};
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
        // Going round clockwise from above, outside faces run from d1 to d0.
        quad(m, base + d1 * r0, top + d1 * r1, top + d0 * r1, base + d0 * r0, col);
        // A cone, with r1 = 0, needs no lid. A lid has its own vertices because its normal points
        // straight up, unlike the sides'; the bottom stays open.
        if (r1 > 0.01f) {
            const int b = static_cast<int>(m.vertices.size());
            for (Vec3 v : {top, top + d0 * r1, top + d1 * r1}) {
                m.vertices.push_back(v);
                m.normals.push_back(Vec3::up());
                m.colors.push_back(col);
                m.uv.push_back({0, 0});
            }
            m.triangles.insert(m.triangles.end(), {b, b + 1, b + 2});
        }
    }
}

Color shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, 1};
}

void tree(Mesh& m, WorldTheme theme, int v) {
    // Scales the leaf colour as well as sizes: variants 0, 1 and 2 give 0.85, 0.97 and 1.09, so a
    // larger tree is also lighter.
    const float f = 0.85f + 0.12f * static_cast<float>(v);
    const Color bark{0.36f, 0.25f, 0.16f, 1};
    switch (theme) {
        case WorldTheme::Forest:
        case WorldTheme::Mountain: {  // a fir: three cones on a short trunk
            const Color needles = shade({0.13f, 0.34f, 0.18f, 1}, f);
            prism(m, {0, 0, 0}, 0.25f, 0.2f, 1.5f, 6, bark);
            // The cones start 2.0 * f apart but are 3.2 * f tall, so each reaches into the next.
            // The lowest starts at 1.2 m, below the trunk's top at 1.5 m.
            for (int k = 0; k < 3; ++k)
                prism(m, {0, 1.2f + 2.0f * static_cast<float>(k) * f, 0},
                      (2.6f - 0.6f * static_cast<float>(k)) * f, 0, 3.2f * f, 8,
                      shade(needles, 1 + 0.08f * static_cast<float>(k)));
            break;
        }
        case WorldTheme::Desert: {  // a cactus: a column and two arms
            const Color green = shade({0.28f, 0.48f, 0.25f, 1}, f);
            prism(m, {0, 0, 0}, 0.35f, 0.3f, 3.5f * f, 7, green);
            box(m, {0.6f, 1.8f, 0}, {0.35f, 0.15f, 0.2f}, green);
            prism(m, {0.9f, 1.7f, 0}, 0.22f, 0.18f, 1.3f, 6, green);
            // Variant 1 keeps a single arm.
            if (v != 1) {
                box(m, {-0.55f, 2.3f, 0}, {0.3f, 0.14f, 0.18f}, green);
                prism(m, {-0.8f, 2.2f, 0}, 0.2f, 0.16f, 1.0f, 6, green);
            }
            break;
        }
        case WorldTheme::Coast:
        case WorldTheme::Harbour: {  // a palm: a tall trunk and a crown of leaves
            const Color leaf = shade({0.2f, 0.5f, 0.2f, 1}, f);
            prism(m, {0, 0, 0}, 0.25f, 0.18f, 6.5f * f, 6, shade(bark, 1.3f));
            // The same yaw turns a leaf and its offset, so it points away from the trunk. Its
            // middle is 1.5 m out and its half length 1.6 m, so the inner end passes the axis by
            // 0.1 m and the leaves meet at the trunk.
            for (int k = 0; k < 6; ++k)
                box(m,
                    Vec3{0, 6.5f * f, 0} +
                        Quat::euler(0, 60.0f * static_cast<float>(k), 0) * Vec3{0, -0.2f, 1.5f},
                    {0.35f, 0.06f, 1.6f}, leaf, 60.0f * static_cast<float>(k));
            break;
        }
        default: {  // a broadleaf: trunk and a rounded crown
            const Color leaves = shade({0.24f, 0.45f, 0.2f, 1}, f);
            prism(m, {0, 0, 0}, 0.3f, 0.22f, 2.4f, 6, bark);
            // Each piece starts at the height and radius where the one below ends, so change them
            // together. With f = 0.85 the joins are at 3.19 m and 4.55 m and the tip is at 5.23 m.
            prism(m, {0, 2.0f, 0}, 1.6f * f, 2.4f * f, 1.4f * f, 8, leaves);
            prism(m, {0, 2.0f + 1.4f * f, 0}, 2.4f * f, 1.2f * f, 1.6f * f, 8, shade(leaves, 1.1f));
            prism(m, {0, 2.0f + 3.0f * f, 0}, 1.2f * f, 0, 0.8f * f, 8, shade(leaves, 1.15f));
            break;
        }
    }
}

void rock(Mesh& m, WorldTheme theme, int v) {
    const Color stone = theme == WorldTheme::Desert  ? Color{0.62f, 0.42f, 0.3f, 1}
                        : theme == WorldTheme::Coast ? Color{0.55f, 0.53f, 0.5f, 1}
                                                     : Color{0.47f, 0.47f, 0.46f, 1};
    // Two or three tilted boxes leaning together.
    box(m, {0, 0.5f, 0}, {1.1f, 0.8f, 0.9f}, stone, 15.0f * static_cast<float>(v));
    box(m, {0.5f, 0.35f, 0.4f}, {0.7f, 0.6f, 0.6f}, shade(stone, 0.9f),
        40 + 20.0f * static_cast<float>(v));
    // Variant 0 stays at two boxes. Each box reaches below y = 0, this one from -0.15 to 0.75, so
    // the rock sits in the ground.
    if (v > 0) box(m, {-0.6f, 0.3f, -0.3f}, {0.6f, 0.45f, 0.5f}, shade(stone, 1.1f), 70);
}

void building(Mesh& m, WorldTheme theme, int v) {
    static const Color walls[] = {
        {0.78f, 0.72f, 0.62f, 1}, {0.62f, 0.64f, 0.68f, 1}, {0.7f, 0.5f, 0.42f, 1}};
    // `v` must not be negative, or the index falls outside the array.
    Color wall = walls[v % 3];
    if (theme == WorldTheme::Desert) wall = {0.82f, 0.7f, 0.52f, 1};
    // The next colour round, darkened: variant 2 wraps to walls[0].
    if (theme == WorldTheme::Harbour) wall = shade(walls[(v + 1) % 3], 0.9f);
    // Half sizes, as box takes them: variant 2 has 8 and 5, so it is 16 m wide and 10 m deep.
    const float w = 5.0f + 1.5f * static_cast<float>(v), d = 5.0f + static_cast<float>(v % 2);
    // Variants 0, 1 and 2 have 2, 4 and 6 floors in a town, 1, 2 and 3 elsewhere; the tallest of
    // these has walls of 6 * 3.2 = 19.2 m.
    const float floors = static_cast<float>(theme == WorldTheme::Town ? 2 + 2 * v : 1 + v);
    const float h = 3.2f * floors;
    box(m, {0, h * 0.5f, 0}, {w, h * 0.5f, d}, wall);
    box(m, {0, h + 0.3f, 0}, {w + 0.3f, 0.3f, d + 0.3f}, {0.32f, 0.3f, 0.3f, 1});
    // A dark band of windows round each floor, just proud of the walls.
    const Color glass{0.16f, 0.2f, 0.26f, 1};
    for (int k = 0; k < static_cast<int>(floors); ++k) {
        const float y = 3.2f * static_cast<float>(k) + 1.7f;
        // A whole box through the building, of which only the rim 4 cm outside the walls shows. At
        // equal sizes the surfaces would coincide and flicker.
        box(m, {0, y, 0}, {w + 0.04f, 0.55f, d + 0.04f}, glass);
    }
}

void lamp(Mesh& m, int v) {
    const Color metal{0.35f, 0.36f, 0.38f, 1};
    const float h = 6.0f + static_cast<float>(v);
    prism(m, {0, 0, 0}, 0.12f, 0.08f, h, 6, metal);
    // The arm reaches over the road: the item's front (+Z) faces it.
    box(m, {0, h, 0.8f}, {0.06f, 0.06f, 0.8f}, metal);
    box(m, {0, h - 0.1f, 1.5f}, {0.2f, 0.08f, 0.35f}, {1.0f, 0.92f, 0.7f, 1});
}

void fence(Mesh& m, WorldTheme theme, int v) {
    const Color wood = theme == WorldTheme::Harbour || theme == WorldTheme::Town
                           ? Color{0.5f, 0.52f, 0.55f, 1}
                           : shade({0.5f, 0.38f, 0.25f, 1}, 0.9f + 0.1f * static_cast<float>(v));
    // One 3 m length along Z: a post at its start and two rails.
    box(m, {0, 0.6f, -1.5f}, {0.08f, 0.6f, 0.08f}, wood);
    // The rails run from -1.5 to 1.5, so lengths set 3 m apart join up and the next one's post
    // closes this one.
    box(m, {0, 0.45f, 0}, {0.04f, 0.07f, 1.5f}, wood);
    box(m, {0, 0.95f, 0}, {0.04f, 0.07f, 1.5f}, wood);
}

void sign(Mesh& m, int v) {
    static const Color boards[] = {
        {0.1f, 0.35f, 0.7f, 1}, {0.1f, 0.5f, 0.25f, 1}, {0.85f, 0.65f, 0.1f, 1}};
    prism(m, {0, 0, 0}, 0.06f, 0.06f, 2.2f, 6, {0.6f, 0.6f, 0.62f, 1});
    box(m, {0, 2.4f, 0}, {0.7f, 0.45f, 0.05f}, boards[v % 3]);
}

}  // namespace

MeshPtr sceneryMesh(SceneryKind kind, WorldTheme theme, int variant) {
    static std::map<std::tuple<int, int, int>, MeshPtr> made;
    // For a new key this makes a null entry, and `m` refers to the entry itself, so the assignment
    // below fills the cache.
    MeshPtr& m = made[{static_cast<int>(kind), static_cast<int>(theme), variant}];
    if (m) return m;
    m = std::make_shared<Mesh>(std::string(sceneryKindName(kind)) + "-" + themeName(theme) + "-" +
                               std::to_string(variant));
    switch (kind) {
        case SceneryKind::Tree:
            tree(*m, theme, variant);
            break;
        case SceneryKind::Rock:
            rock(*m, theme, variant);
            break;
        case SceneryKind::Building:
            building(*m, theme, variant);
            break;
        case SceneryKind::Lamp:
            lamp(*m, variant);
            break;
        case SceneryKind::Fence:
            fence(*m, theme, variant);
            break;
        case SceneryKind::Sign:
            sign(*m, variant);
            break;
    }
    m->recalculateBounds();
    return m;
}

Bounds sceneryBlock(SceneryKind kind, WorldTheme theme, int variant) {
    // This builds and caches the mesh if it is new, even for the kinds that return a fixed block.
    const Bounds whole = sceneryMesh(kind, theme, variant)->bounds;
    switch (kind) {
        // Trees, lamps and signs get a narrow block that ignores theme and variant; the whole
        // bounds would make a crown or a lamp's arm solid.
        case SceneryKind::Tree:
            return {{0, 1.5f, 0}, {0.6f, 3, 0.6f}};
        case SceneryKind::Lamp:
            return {{0, 3, 0}, {0.25f, 6, 0.25f}};
        case SceneryKind::Sign:
            return {{0, 1.2f, 0}, {0.15f, 2.4f, 0.15f}};
        default:
            return whole;
    }
}

float sceneryFootprint(SceneryKind kind) {
    switch (kind) {
        case SceneryKind::Tree:
            return 2.5f;
        case SceneryKind::Rock:
            return 1.8f;
        case SceneryKind::Building:
            // Enough for variants 0 to 2: the roof of variant 2 reaches 8.3 by 5.3 m from the
            // middle, so its corners are about 9.85 m out. Larger buildings need more.
            return 10;
        case SceneryKind::Lamp:
            // Covers the pole only, since the arm is meant to hang over the road.
            return 0.3f;
        case SceneryKind::Fence:
            return 0.2f;
        case SceneryKind::Sign:
            return 0.8f;
    }
    return 1;
}

}  // namespace nw
