// Road-side prefabs and buildings are placed first, as everything after them keeps clear
// of them as well as of the roads and the sea.
#include "scenes/WorldScenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "scenes/RoadIndex.h"

namespace scenes {
namespace {

using nw::SceneryKind;
using nw::WorldTheme;

constexpr float kDeg = nw::kPi / 180.0f;
constexpr float kEdgeSpacing = 60;  // metres between the edge ridge's hills
constexpr int kMostPerRule = 3000;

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
    const Area& edge;
    std::vector<SceneryPiece> out;
    std::vector<Footprint> taken;

    const nw::RoadPath* path(const std::string& name) const {
        for (size_t i = 0; i < world.data.roads.size(); ++i)
            if (world.data.roads[i].name == name) return paths[i];
        return nullptr;
    }
    // `clear` metres off every road's edge, `radius` off what stands already, out of the
    // sea and inside the ridge.
    bool free(float x, float z, float clear, float radius) const {
        if (index.edgeDistance(x, z, clear + 1) < clear) return false;
        for (const Footprint& f : taken)
            if (std::hypot(x - f.x, z - f.z) < f.radius + radius) return false;
        if (world.water && world.water->area.contains(x, z) &&
            ground.heightAt(x, z) < world.water->height + 0.3f)
            return false;
        const float inset = 90;  // the ridge's hills reach this far in
        return x > edge.x0 + inset && x < edge.x1 - inset && z > edge.z0 + inset &&
               z < edge.z1 - inset;
    }
    nw::Vec3 onGround(float x, float z) const { return {x, ground.heightAt(x, z), z}; }
};

SceneryShape treeOf(WorldTheme t, int variant) {
    switch (t) {
        case WorldTheme::Desert:
            return SceneryShape::Cactus;
        case WorldTheme::Mountain:
            return SceneryShape::Pine;
        case WorldTheme::Coast:
            return variant ? SceneryShape::Palm : SceneryShape::Tree;
        case WorldTheme::Forest:
            return variant == 2 ? SceneryShape::Tree : SceneryShape::Pine;
        default:
            return SceneryShape::Tree;
    }
}

// Width, height and depth of a building of the theme.
nw::Vec3 buildingSize(WorldTheme t, Dice& dice) {
    switch (t) {
        case WorldTheme::Harbour:  // warehouses and sheds
            return {dice.range(18, 32), dice.range(6, 11), dice.range(12, 20)};
        case WorldTheme::Desert:
            return {dice.range(8, 12), dice.range(3.5f, 6), dice.range(8, 12)};
        case WorldTheme::Mountain:
        case WorldTheme::Forest:
        case WorldTheme::Coast:
            return {dice.range(8, 12), dice.range(5, 9), dice.range(8, 11)};
        default:
            return {dice.range(12, 18), dice.range(7, 30), dice.range(10, 16)};
    }
}

void place(Placing& p, const nw::SceneryRule& r, Dice& dice, const nw::RoadPath& road, float t,
           int sign) {
    const nw::RoadFrame f = road.at(t);
    const int variant = static_cast<int>(dice.next() * 2.999f);
    SceneryPiece piece;
    piece.theme = r.theme;
    piece.look = variant;
    piece.yaw = road.headingAt(t);
    float radius = 1;
    float extra = 0;  // how much further out than the band's near edge it must stand
    switch (r.kind) {
        case SceneryKind::Tree: {
            piece.shape = treeOf(r.theme, variant);
            const float s = dice.range(0.8f, 1.4f);
            piece.size = {s, s, s};
            piece.yaw = dice.range(0, 360);
            radius = 1.5f * s;
            break;
        }
        case SceneryKind::Rock: {
            piece.shape = SceneryShape::Rock;
            const float s = dice.range(0.6f, 2.2f);
            piece.size = {s, s, s};
            piece.yaw = dice.range(0, 360);
            radius = 1.4f * s;
            break;
        }
        case SceneryKind::Building:
            piece.shape = SceneryShape::Building;
            piece.size = buildingSize(r.theme, dice);
            radius = 0.5f * std::max(piece.size.x, piece.size.z);
            extra = piece.size.z / 2;  // its face on the band's near edge
            break;
        case SceneryKind::Lamp:
            piece.shape = SceneryShape::Lamp;
            piece.yaw += sign < 0 ? 90 : -90;  // the arm over the road
            radius = 0.5f;
            break;
        case SceneryKind::Fence:
            piece.shape = SceneryShape::Fence;
            piece.size = {1, 1, std::min(r.spacing > 0 ? r.spacing * 0.95f : 4.0f, 12.0f)};
            radius = 0.3f;
            break;
        case SceneryKind::Sign:
            piece.shape = SceneryShape::Sign;
            piece.yaw += sign < 0 ? 90 : -90;  // facing the road
            radius = 0.6f;
            break;
    }
    const float near = r.band.x + extra;
    const float off = f.width / 2 + near + (r.band.y - r.band.x) * dice.next();
    const nw::Vec3 c = road.place(t, off * static_cast<float>(sign));
    // As far off every other road as off its own.
    if (!p.free(c.x, c.z, std::max(near - 0.5f, 0.3f), radius)) return;
    if (r.kind == SceneryKind::Building) {
        // Its corners too: a long building by a crossing would reach over the other road.
        const nw::Vec3 along = nw::Vec3{f.forward.x, 0, f.forward.z}.normalized();
        const nw::Vec3 across{along.z, 0, -along.x};
        for (float a : {-0.5f, 0.5f})
            for (float b : {-0.5f, 0.5f}) {
                const nw::Vec3 k = c + along * (a * piece.size.x) + across * (b * piece.size.z);
                if (p.index.edgeDistance(k.x, k.z, 2) < 1) return;
            }
    }
    piece.position = p.onGround(c.x, c.z);
    p.out.push_back(piece);
    if (r.kind == SceneryKind::Building) p.taken.push_back({c.x, c.z, radius + 2});
}

void rule(Placing& p, const nw::SceneryRule& r, uint32_t seed) {
    Dice dice{seed};
    std::vector<const nw::RoadPath*> roads;
    if (r.road.empty())
        roads = p.paths;
    else if (const nw::RoadPath* one = p.path(r.road))
        roads.push_back(one);
    const int sides = r.side == nw::Side::Both ? 2 : 1;
    auto sideSign = [&](int k) {
        if (r.side == nw::Side::Left) return -1;
        if (r.side == nw::Side::Right) return 1;
        return k == 0 ? -1 : 1;
    };
    int placed = 0;
    for (const nw::RoadPath* road : roads) {
        if (r.spacing > 0) {
            for (float t = r.spacing / 2; t < road->length() && placed < kMostPerRule;
                 t += r.spacing, ++placed)
                for (int k = 0; k < sides; ++k) place(p, r, dice, *road, t, sideSign(k));
        } else {
            const float hectares = road->length() * (r.band.y - r.band.x) * sides / 10000;
            const int count = std::min(static_cast<int>(r.density * hectares), kMostPerRule);
            for (int n = 0; n < count; ++n)
                place(p, r, dice, *road, dice.range(0, road->length()),
                      sideSign(static_cast<int>(dice.next() * 1.999f)));
        }
    }
}

void props(Placing& p, const RoadsideProp& r) {
    const nw::RoadPath* road = p.path(r.road);
    for (int k = 0; k < r.repeat; ++k) {
        const float d = r.at.z + r.every * static_cast<float>(k);
        if (!road->closed() && d > road->length()) break;
        const nw::Vec3 c = road->place(d, r.at.x);
        SceneryPiece piece;
        piece.shape = SceneryShape::Prefab;
        piece.position = c + nw::Vec3{0, r.at.y, 0};
        piece.yaw = road->headingAt(d) + r.yaw;
        piece.type = r.type;
        p.out.push_back(piece);
        p.taken.push_back({c.x, c.z, 6});
    }
}

void hills(Placing& p, const HillRing& r, uint32_t seed) {
    Dice dice{seed};
    for (int i = 0; i < r.count; ++i) {
        const float a = (static_cast<float>(i) + dice.next() * 0.6f) * 360.0f /
                        static_cast<float>(r.count) * kDeg;
        const float radius = dice.range(r.radius);
        const float w = dice.range(r.width), h = dice.range(r.height);
        const float x = r.centre.x + radius * std::sin(a), z = r.centre.y + radius * std::cos(a);
        SceneryPiece hill;
        hill.shape = SceneryShape::Hill;
        hill.position = p.onGround(x, z);
        hill.size = {w, h, w};
        p.out.push_back(hill);
    }
}

// A closed ridge of overlapping hills along the edge, so no car drives out into the empty
// plane beyond.
void edge(Placing& p) {
    const Area& e = p.edge;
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
            SceneryPiece hill;
            hill.shape = SceneryShape::Hill;
            hill.position = p.onGround(x, z);
            hill.size = {w, h, w};
            hill.look = 1;
            p.out.push_back(hill);
        }
    }
}

}  // namespace

std::vector<SceneryPiece> placeScenery(const World& world,
                                       const std::vector<const nw::RoadPath*>& paths,
                                       const RoadIndex& index, const GroundField& ground,
                                       const Area& edgeArea) {
    Placing p{world, paths, index, ground, edgeArea, {}, {}};
    const uint32_t seed = static_cast<uint32_t>(world.data.seed) * 2654435761u;
    for (const RoadsideProp& r : world.props) props(p, r);
    const auto& rules = world.data.scenery;
    for (size_t i = 0; i < rules.size(); ++i)
        if (rules[i].kind == SceneryKind::Building)
            rule(p, rules[i], seed + static_cast<uint32_t>(i));
    for (size_t i = 0; i < rules.size(); ++i)
        if (rules[i].kind != SceneryKind::Building)
            rule(p, rules[i], seed + static_cast<uint32_t>(i));
    for (size_t i = 0; i < world.hills.size(); ++i)
        hills(p, world.hills[i], seed + 1000 + static_cast<uint32_t>(i));
    edge(p);
    return p.out;
}

}  // namespace scenes
