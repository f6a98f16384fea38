// Seeded from the world file, so every run stands them in the same places.
#include "scenes/WorldScenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace scenes {
namespace {

constexpr float kDeg = nw::kPi / 180.0f;

// A small deterministic generator.
struct Dice {
    uint32_t state;
    // The state steps modulo 2^32 and its top 24 bits, which a float holds exactly, make a number
    // from 0 up to but not including 1: a state of 0x80000000 gives 0.5.
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
    float range(nw::Vec2 span) { return range(span.x, span.y); }
};

nw::Vec3 onGround(const nw::HeightField& t, float x, float z) {
    return {x, t.empty() ? 0 : t.heightAt(x, z), z};
}

}  // namespace

// Points outnumber cells by one, so 101 columns spaced 8 m apart span 800 m. That one span serves
// both axes, and the origin's y is the ground's z.
Area borderOf(const nw::HeightField& t) {
    if (t.empty()) return {-300, -300, 300, 300};
    const float span = t.cell * static_cast<float>(t.columns - 1);
    return {t.origin.x, t.origin.y, t.origin.x + span, t.origin.y + span};
}

std::vector<SceneryPiece> placeExtras(const World& world, const nw::GeneratedWorld& land) {
    std::vector<SceneryPiece> out;
    const nw::HeightField& t = land.terrain;
    for (const RoadsideProp& r : world.props) {
        const nw::RoadPath* road = land.road(r.road);
        if (!road) continue;
        for (int k = 0; k < r.repeat; ++k) {
            const float d = r.at.z + r.every * static_cast<float>(k);
            // On an open road copies past the end are dropped: from distance 20, every 40, five
            // copies stand at 20 to 180, and a 150 m road keeps four.
            if (!road->closed() && d > road->length()) break;
            SceneryPiece p;
            p.shape = ExtraShape::Prefab;
            p.position = road->place(d, r.at.x) + nw::Vec3{0, r.at.y, 0};
            p.yaw = road->headingAt(d) + r.yaw;
            p.type = r.type;
            out.push_back(p);
        }
    }
    // All rings share one sequence and each hill draws angle, radius, width and height in that
    // order, so another count or draw moves every later hill.
    Dice dice{static_cast<uint32_t>(world.data.seed) * 2654435761u + 1000};
    for (const HillRing& r : world.hills)
        for (int i = 0; i < r.count; ++i) {
            // Each hill keeps to the first 60% of its slot: 14 hills have slots of about 25.7
            // degrees and stay at least 10 apart.
            const float a = (static_cast<float>(i) + dice.next() * 0.6f) * 360.0f /
                            static_cast<float>(r.count) * kDeg;
            const float radius = dice.range(r.radius);
            const float w = dice.range(r.width), h = dice.range(r.height);
            SceneryPiece p;
            p.position =
                onGround(t, r.centre.x + radius * std::sin(a), r.centre.y + radius * std::cos(a));
            p.size = {w, h, w};
            out.push_back(p);
        }
    return out;
}

}  // namespace scenes
