// The shared world of the mission scene. The ground is one wide static box tagged
// "Grass"; every drivable road surface is tagged "Road", so surface-dependent effects can
// tell them apart. Scenery is placed by a fixed-seed generator: every run and every
// screenshot sees the same town.
#include "scenes/WorldBuild.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "game/camera/Skidmarks1.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"

namespace scenes {
namespace {

using nw::Color;
using nw::GameObject;
using nw::MaterialPtr;
using nw::MeshPtr;
using nw::Quat;
using nw::Scene;
using nw::Vec3;

constexpr float kDeg = nw::kPi / 180.0f;
constexpr int kRingSegments = 60;  // colliders: three chords between neighbouring start markers
constexpr float kAvenueSegment = 20;
// Overlapping flat surfaces would flicker: each layer stands a few millimetres higher.
constexpr float kAvenueTop = kRoadTop + 0.003f;
constexpr float kPatchTop = kRoadTop + 0.006f;
constexpr float kEdgeSpacing = 60;  // metres between the edge ridge's hills

// A small deterministic generator (the scenery must not change between runs).
struct Dice {
    uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

MaterialPtr material(const std::string& name, Color c, const std::string& texture = {},
                     nw::Vec2 scale = {1, 1}) {
    auto m = std::make_shared<nw::Material>(name, c);
    m->texture = texture;
    m->textureScale = scale;
    return m;
}

GameObject& solid(Scene& s, GameObject& parent, const std::string& name, Vec3 pos, float yaw,
                  Vec3 size, const MeshPtr& mesh, const MaterialPtr& mat, bool collide) {
    GameObject& o = s.create(name, &parent);
    o.transform().setPosition(pos);
    o.transform().setRotation(Quat::euler(0, yaw, 0));
    o.transform().setLocalScale(size);
    if (mesh) o.addComponent<nw::MeshRenderer>(mesh, mat);
    if (collide) o.addComponent<nw::BoxCollider>();
    return o;
}

// The ring road's surface as one flat annulus; v runs along it, one texture repeat per
// road width once the road material's scale of 2 applies.
MeshPtr ringMesh(int segments) {
    auto m = std::make_shared<nw::Mesh>("ringRoad");
    float inner = kRingRadius - kRoadWidth / 2, outer = kRingRadius + kRoadWidth / 2;
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * nw::kPi * static_cast<float>(i) / static_cast<float>(segments);
        float sx = std::sin(a), cz = std::cos(a);
        float v = kRingRadius * a / (2 * kRoadWidth);
        m->vertices.insert(m->vertices.end(),
                           {Vec3{inner * sx, 0, inner * cz}, Vec3{outer * sx, 0, outer * cz}});
        m->normals.insert(m->normals.end(), {Vec3::up(), Vec3::up()});
        m->uv.insert(m->uv.end(), {nw::Vec2{0, v}, nw::Vec2{1, v}});
        if (i == segments) break;
        int b = 2 * i;
        m->triangles.insert(m->triangles.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
    nw::primitives::computeTangents(*m);
    m->recalculateBounds();
    m->markChanged();
    return m;
}

// Distance from (x, z) to the nearest road centre line.
float roadDistance(float x, float z) {
    float d = std::fabs(std::sqrt(x * x + z * z) - kRingRadius);
    float ax = std::fabs(x), az = std::fabs(z);
    if (az <= kOuterLoopHalf) d = std::min({d, ax, std::fabs(ax - kOuterLoopHalf)});
    if (ax <= kOuterLoopHalf) d = std::min({d, az, std::fabs(az - kOuterLoopHalf)});
    return d;
}

void buildRoads(Scene& s, GameObject& world) {
    GameObject& roads = s.create("roads", &world);
    MeshPtr box = nw::primitives::box();
    // One road look for every piece: a box of 20 m along its length shows two repeats.
    MaterialPtr road = material("road", Color::white(), "road", {1, kAvenueSegment / kRoadWidth});
    MaterialPtr patch = material("roadCrossing", Color{0.27f, 0.27f, 0.29f, 1});

    GameObject& ring = s.create("ringRoad", &roads);
    ring.setTag("Road");
    ring.transform().setPosition({0, kRoadTop, 0});
    ring.addComponent<nw::MeshRenderer>(ringMesh(120), road);
    // The ring's ground: short chords along it, a little wider and longer than
    // the arc they stand for so the surface under the wheels has no gaps.
    float chord = 2 * kRingRadius * std::sin(nw::kPi / kRingSegments);
    for (int i = 0; i < kRingSegments; ++i) {
        float mid = (static_cast<float>(i) + 0.5f) * 360.0f / kRingSegments;
        float r = kRingRadius * std::cos(nw::kPi / kRingSegments);
        Vec3 c{r * std::sin(mid * kDeg), kRoadTop - 0.15f, r * std::cos(mid * kDeg)};
        GameObject& o = solid(s, roads, "ringBed" + std::to_string(i), c, 90 + mid,
                              {kRoadWidth + 1, 0.3f, chord + 1.8f}, nullptr, nullptr, true);
        o.setTag("Road");
    }

    // Straight roads: the two avenues through the centre and the outer square loop.
    struct Line {
        Vec3 from;
        float yaw;  // 0 runs along +Z, 90 along +X
    };
    const float L = kOuterLoopHalf;
    const Line lines[] = {
        {{0, 0, -L}, 0},   {{-L, 0, 0}, 90},  // avenues
        {{-L, 0, -L}, 0},  {{L, 0, -L}, 0},   // loop, west and east
        {{-L, 0, -L}, 90}, {{-L, 0, L}, 90},  // loop, south and north
    };
    int n = 0;
    for (const Line& line : lines) {
        Vec3 dir{std::sin(line.yaw * kDeg), 0, std::cos(line.yaw * kDeg)};
        for (float t = kAvenueSegment / 2; t < 2 * L; t += kAvenueSegment) {
            Vec3 c = line.from + dir * t;
            c.y = kAvenueTop - 0.15f;
            GameObject& o = solid(s, roads, "road" + std::to_string(n++), c, line.yaw,
                                  {kRoadWidth, 0.3f, kAvenueSegment}, box, road, true);
            o.setTag("Road");
        }
    }
    // Crossings get plain asphalt so the lane lines of two roads do not cross.
    const Vec3 crossings[] = {{0, 0, 0},
                              {0, 0, kRingRadius},
                              {0, 0, -kRingRadius},
                              {kRingRadius, 0, 0},
                              {-kRingRadius, 0, 0},
                              {0, 0, L},
                              {0, 0, -L},
                              {L, 0, 0},
                              {-L, 0, 0},
                              {L, 0, L},
                              {L, 0, -L},
                              {-L, 0, L},
                              {-L, 0, -L}};
    n = 0;
    for (Vec3 c : crossings) {
        c.y = kPatchTop - 0.05f;
        GameObject& o = solid(s, roads, "crossing" + std::to_string(n++), c, 0,
                              {kRoadWidth, 0.1f, kRoadWidth}, box, patch, false);
        o.setTag("Road");
    }
}

void buildTown(Scene& s, GameObject& world, Dice& dice) {
    GameObject& town = s.create("buildings", &world);
    MeshPtr box = nw::primitives::box();
    const MaterialPtr facades[] = {
        material("facadeSand", Color{0.86f, 0.78f, 0.62f, 1}, "windows", {3, 4}),
        material("facadeBrick", Color{0.72f, 0.42f, 0.33f, 1}, "windows", {3, 4}),
        material("facadeConcrete", Color{0.7f, 0.72f, 0.75f, 1}, "windows", {3, 4}),
        material("facadeBlue", Color{0.45f, 0.58f, 0.75f, 1}, "windows", {3, 4}),
    };
    int n = 0;
    // Blocks face the avenues between the ring and the outer loop, on both sides.
    for (int arm = 0; arm < 4; ++arm) {
        Vec3 along{arm == 0   ? 1.0f
                   : arm == 1 ? -1.0f
                              : 0.0f,
                   0,
                   arm == 2   ? 1.0f
                   : arm == 3 ? -1.0f
                              : 0.0f};
        Vec3 side{along.z, 0, -along.x};
        for (int sign : {-1, 1}) {
            for (float t = kRingRadius + 24; t < kOuterLoopHalf - 16; t += 22) {
                if (dice.next() < 0.25f) continue;  // a gap in the row
                float w = dice.range(12, 18), d = dice.range(10, 16), h = dice.range(7, 30);
                float off = kRoadWidth / 2 + 4 + d / 2;
                Vec3 c = along * t + side * (off * static_cast<float>(sign));
                c.y = h / 2;
                float yaw = std::atan2(along.x, along.z) / kDeg;
                const MaterialPtr& m = facades[static_cast<size_t>(dice.next() * 3.999f)];
                solid(s, town, "building" + std::to_string(n++), c, yaw, {w, h, d}, box, m, true);
            }
        }
    }
}

void buildTrees(Scene& s, GameObject& world, Dice& dice) {
    GameObject& trees = s.create("trees", &world);
    MeshPtr trunkMesh = nw::primitives::cylinder(6);
    MeshPtr crownMesh = nw::primitives::sphere(8, 6);
    MaterialPtr bark = material("bark", Color{0.42f, 0.28f, 0.16f, 1});
    const MaterialPtr leaves[] = {material("leaves", Color{0.2f, 0.5f, 0.2f, 1}),
                                  material("leavesDark", Color{0.12f, 0.38f, 0.16f, 1})};
    int placed = 0;
    for (int tries = 0; tries < 3000 && placed < 360; ++tries) {
        float x = dice.range(-kOuterLoopHalf - 80, kOuterLoopHalf + 80);
        float z = dice.range(-kOuterLoopHalf - 80, kOuterLoopHalf + 80);
        float ax = std::fabs(x), az = std::fabs(z);
        // Keep clear of the roads and of the building rows beside the avenues.
        if (roadDistance(x, z) < kRoadWidth / 2 + 4) continue;
        bool besideAvenue = (ax < 40 || az < 40) && std::max(ax, az) > kRingRadius + 10 &&
                            std::max(ax, az) < kOuterLoopHalf;
        if (besideAvenue) continue;
        float size = dice.range(0.8f, 1.4f);
        GameObject& tree = s.create("tree" + std::to_string(placed++), &trees);
        tree.transform().setPosition({x, 0, z});
        GameObject& trunk = s.create("trunk", &tree);
        trunk.transform().setLocalPosition({0, 1.2f * size, 0});
        trunk.transform().setLocalScale({0.45f * size, 1.2f * size, 0.45f * size});
        // A tree between the driving camera and the car is seen through.
        trunk.addComponent<nw::MeshRenderer>(trunkMesh, bark).fadeWhenInTheWay = true;
        trunk.addComponent<nw::BoxCollider>();
        GameObject& crown = s.create("crown", &tree);
        crown.transform().setLocalPosition({0, 3.4f * size, 0});
        crown.transform().setLocalScale({3.2f * size, 3.6f * size, 3.2f * size});
        crown.addComponent<nw::MeshRenderer>(crownMesh, leaves[placed % 2]).fadeWhenInTheWay = true;
    }
}

// A hill is solid to cars: a sphere as wide as the dome, which is as steep as the dome
// where a car meets it (the dome's foot) and, unlike a shell of triangles, cannot be
// passed through at speed.
GameObject& solidHill(GameObject& hill) {
    hill.addComponent<nw::SphereCollider>();  // radius 0.5, scaled by the widest axis
    return hill;
}

// Low hills far out, where the fog turns them into a skyline.
void buildHills(Scene& s, GameObject& world, Dice& dice) {
    GameObject& hills = s.create("hills", &world);
    MeshPtr dome = nw::primitives::sphere(16, 10);
    MaterialPtr turf = material("hill", Color{0.3f, 0.48f, 0.3f, 1});
    for (int i = 0; i < 14; ++i) {
        float a = (static_cast<float>(i) + dice.next() * 0.6f) * 360.0f / 14 * kDeg;
        float r = dice.range(430, 520);
        float w = dice.range(120, 220), h = dice.range(50, 110);
        solidHill(solid(s, hills, "hill" + std::to_string(i), {r * std::sin(a), 0, r * std::cos(a)},
                        0, {w, h, w}, dome, turf, false));
    }
    // The world's edge: a closed ridge of overlapping hills round the town, its hills and
    // the race track, so no car drives out into the empty plane beyond.
    GameObject& edge = s.create("edge", &world);
    const Vec3 corners[] = {{-kWorldEdge, 0, -kWorldEdge},
                            {kWorldEdge, 0, -kWorldEdge},
                            {kWorldEdge, 0, kWorldEdgeNorth},
                            {-kWorldEdge, 0, kWorldEdgeNorth}};
    int n = 0;
    for (int side = 0; side < 4; ++side) {
        Vec3 a = corners[side], b = corners[(side + 1) % 4];
        int count = static_cast<int>(std::ceil(nw::distance(a, b) / kEdgeSpacing));
        for (int i = 0; i < count; ++i) {
            Vec3 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(count));
            // At least twice the spacing wide, so neighbours overlap down to the ground.
            float w = dice.range(2.2f, 2.8f) * kEdgeSpacing, h = dice.range(35, 60);
            solidHill(solid(s, edge, "edgeHill" + std::to_string(n++), p, 0, {w, h, w}, dome, turf,
                            false));
        }
    }
}

void buildSky(Scene& s, GameObject& world) {
    GameObject& sun = s.create("sun", &world);
    // Afternoon sun from the south-west, high enough to light every face a little.
    sun.transform().setRotation(Quat::euler(52, 35, 0));
    auto& light = sun.addComponent<nw::Light>();
    light.type = nw::LightType::Directional;
    light.color = Color{1, 0.95f, 0.86f, 1};
    light.intensity = 0.85f;
    auto& look = world.addComponent<nw::RenderSettings>();
    look.ambient = Color{0.46f, 0.48f, 0.55f, 1};
    look.skyTop = Color{0.2f, 0.4f, 0.78f, 1};
    look.fog = true;
    look.fogStart = 0.35f;
}

// One field draws every car's skid marks, in world coordinates from the origin.
void buildSkidmarks(Scene& s) {
    GameObject& o = s.create("skidmarks");
    auto dark = material("skidmarks", Color::black());
    dark->transparent = true;  // the vertex alpha fades the strips
    o.addComponent<nw::MeshRenderer>(std::make_shared<nw::Mesh>("skidmarks"), dark);
    o.addComponent<game::Skidmarks1>();
}

}  // namespace

std::vector<nw::Vec3> ringRoute(int count, float startDegrees, float y) {
    std::vector<nw::Vec3> out;
    for (int i = 0; i < count; ++i) {
        float a = (startDegrees +
                   360.0f * static_cast<float>(i) / static_cast<float>(std::max(count, 1))) *
                  kDeg;
        out.push_back({kRingRadius * std::sin(a), y, kRingRadius * std::cos(a)});
    }
    return out;
}

GameObject& buildWorld(Scene& s) {
    GameObject& world = s.create("world");
    GameObject& ground = s.create("ground", &world);
    ground.setTag("Grass");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.transform().setLocalScale({2000, 1, 2000});
    ground.addComponent<nw::BoxCollider>();
    ground.addComponent<nw::MeshRenderer>(
        nw::primitives::box(),
        material("grass", Color{0.55f, 0.75f, 0.5f, 1}, "grass", {250, 250}));
    buildSky(s, world);
    buildRoads(s, world);
    Dice dice{20240611u};
    buildTown(s, world, dice);
    buildTrees(s, world, dice);
    buildHills(s, world, dice);
    buildSkidmarks(s);
    return world;
}

}  // namespace scenes
