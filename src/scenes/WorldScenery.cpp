// Rows of buildings and road-side prefabs are placed first, as the scattered trees and
// rocks keep clear of them as well as of the roads and the water.
#include "scenes/WorldScenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "scenes/RoadIndex.h"

namespace scenes {
namespace {

constexpr float kDeg = nw::kPi / 180.0f;
constexpr float kEdgeSpacing = 60;  // metres between the edge ridge's hills

// A small deterministic generator: the scenery must not change between runs.
struct Dice {
    uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
    float range(nw::Vec2 span) { return range(span.x, span.y); }
};

struct Footprint {
    float x, z, radius;
};

struct Placing {
    const World& world;
    const std::vector<const nw::RoadPath*>& paths;
    const RoadIndex& index;
    const GroundField& ground;
    std::vector<SceneryPiece> out;
    std::vector<Footprint> taken;

    const nw::RoadPath* path(const std::string& name) const {
        for (size_t i = 0; i < world.roads.size(); ++i)
            if (world.roads[i].name == name) return paths[i];
        return nullptr;
    }
    bool free(float x, float z, float radius) const {
        for (const Footprint& f : taken)
            if (std::hypot(x - f.x, z - f.z) < f.radius + radius) return false;
        if (world.water.present && world.water.area.contains(x, z) &&
            ground.heightAt(x, z) < world.water.height + 0.3f)
            return false;
        return true;
    }
    nw::Vec3 onGround(float x, float z) const { return {x, ground.heightAt(x, z), z}; }
};

void buildings(Placing& p, const SceneryRule& r) {
    const nw::RoadPath* road = p.path(r.road);
    Dice dice{r.seed};
    const float to = std::min(r.to, road->length());
    for (int sign : {-1, 1}) {
        if (!(r.sides & (sign < 0 ? 1 : 2))) continue;
        for (float t = r.from; t <= to; t += r.spacing) {
            if (dice.next() < r.gaps) continue;  // a gap in the row
            const float w = dice.range(r.width), d = dice.range(r.depth), h = dice.range(r.height);
            const nw::RoadFrame f = road->at(t);
            const float off = f.width / 2 + r.setback + d / 2;
            const nw::Vec3 c = road->place(t, off * static_cast<float>(sign));
            const int look = static_cast<int>(dice.next() * 3.999f);
            // Not over another road where two meet.
            if (p.index.edgeDistance(c.x, c.z, 50) < std::max(w, d) / 2) continue;
            SceneryPiece b{SceneryShape::Building,
                           p.onGround(c.x, c.z),
                           road->headingAt(t),
                           {w, h, d},
                           look,
                           {},
                           {}};
            p.out.push_back(b);
            p.taken.push_back({c.x, c.z, std::max(w, d) / 2 + 2});
        }
    }
}

void prefabs(Placing& p, const SceneryRule& r) {
    const nw::RoadPath* road = p.path(r.road);
    for (int k = 0; k < r.repeat; ++k) {
        const float d = r.at.z + r.every * static_cast<float>(k);
        if (!road->closed() && d > road->length()) break;
        const nw::Vec3 c = road->place(d, r.at.x);
        SceneryPiece piece{SceneryShape::Prefab,
                           c + nw::Vec3{0, r.at.y, 0},
                           road->headingAt(d) + r.yaw,
                           {1, 1, 1},
                           0,
                           {},
                           r.type};
        p.out.push_back(piece);
        p.taken.push_back({c.x, c.z, 4});
    }
}

void scatter(Placing& p, const SceneryRule& r) {
    Dice dice{r.seed};
    SceneryShape shape = SceneryShape::Rock;
    if (r.kind == "trees")
        shape = r.style == "pine"     ? SceneryShape::Pine
                : r.style == "palm"   ? SceneryShape::Palm
                : r.style == "cactus" ? SceneryShape::Cactus
                                      : SceneryShape::Tree;
    int placed = 0;
    for (int tries = 0; tries < r.count * 10 && placed < r.count; ++tries) {
        const float x = dice.range(r.area.x0, r.area.x1);
        const float z = dice.range(r.area.z0, r.area.z1);
        const float size = dice.range(r.size);
        const float yaw = dice.range(0, 360);
        if (p.index.edgeDistance(x, z, r.clear + 1) < r.clear) continue;
        if (!p.free(x, z, size)) continue;
        if (p.world.edged && !p.world.edge.contains(x, z)) continue;
        SceneryPiece piece{shape,      p.onGround(x, z), yaw, {size, size, size},
                           placed % 2, r.color,          {}};
        p.out.push_back(piece);
        ++placed;
    }
}

void hills(Placing& p, const SceneryRule& r) {
    Dice dice{r.seed};
    for (int i = 0; i < r.count; ++i) {
        const float a = (static_cast<float>(i) + dice.next() * 0.6f) * 360.0f /
                        static_cast<float>(r.count) * kDeg;
        const float radius = dice.range(r.radius);
        const float w = dice.range(r.width), h = dice.range(r.height);
        const float x = r.centre.x + radius * std::sin(a), z = r.centre.y + radius * std::cos(a);
        p.out.push_back({SceneryShape::Hill, p.onGround(x, z), 0, {w, h, w}, 0, {}, {}});
    }
}

// A closed ridge of overlapping hills along the edge, so no car drives out into the empty
// plane beyond.
void edge(Placing& p) {
    const Area& e = p.world.edge;
    const nw::Vec2 corners[] = {{e.x0, e.z0}, {e.x1, e.z0}, {e.x1, e.z1}, {e.x0, e.z1}};
    Dice dice{20240611u};
    for (int side = 0; side < 4; ++side) {
        const nw::Vec2 a = corners[side], b = corners[(side + 1) % 4];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        const int count = static_cast<int>(std::ceil(length / kEdgeSpacing));
        for (int i = 0; i < count; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(count);
            const float x = a.x + (b.x - a.x) * u, z = a.y + (b.y - a.y) * u;
            // At least twice the spacing wide, so neighbours overlap down to the ground.
            const float w = dice.range(2.2f, 2.8f) * kEdgeSpacing, h = dice.range(35, 60);
            p.out.push_back({SceneryShape::Hill, p.onGround(x, z), 0, {w, h, w}, 1, {}, {}});
        }
    }
}

}  // namespace

std::vector<SceneryPiece> placeScenery(const World& world,
                                       const std::vector<const nw::RoadPath*>& paths,
                                       const RoadIndex& index, const GroundField& ground) {
    Placing p{world, paths, index, ground, {}, {}};
    for (const SceneryRule& r : world.scenery) {
        if (r.kind == "buildings") buildings(p, r);
        if (r.kind == "prefab") prefabs(p, r);
    }
    for (const SceneryRule& r : world.scenery) {
        if (r.kind == "trees" || r.kind == "rocks") scatter(p, r);
        if (r.kind == "hills") hills(p, r);
    }
    if (world.edged) edge(p);
    return p.out;
}

}  // namespace scenes
