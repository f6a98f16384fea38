// Each rule draws from its own stream (the world's seed and the rule's place in the file),
// so adding a rule leaves the items of the others where they were.
#include "platform/world/Scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/world/SceneryMeshes.h"
#include "platform/world/TerrainShape.h"
#include "platform/world/Water.h"

namespace nw {

namespace {

// SplitMix64: small, fast, and the same on every machine (the standard distributions are not).
struct Dice {
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Takes the top 24 bits, as many as a float holds exactly, so the result can't round up to 1.
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    // `n` must be above zero, as it is the divisor of the remainder.
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
};

// Far above what a place needs; a world of rules asking for more is cut short there.
constexpr size_t kMaxItemsPerRule = 20000, kMaxItems = 40000;

// Kinds that are shifted at random along the road and within the band; the others stand in an even
// row at the band's near side.
bool scattered(SceneryKind k) {
    return k == SceneryKind::Tree || k == SceneryKind::Rock || k == SceneryKind::Building;
}

// Draws from the dice for trees and rocks alone; other kinds keep their size and use up no draw.
float sizeFor(SceneryKind k, Dice& dice) {
    switch (k) {
        case SceneryKind::Tree:
            return dice.range(0.8f, 1.3f);
        case SceneryKind::Rock:
            return dice.range(0.6f, 1.6f);
        default:
            return 1;
    }
}

}  // namespace

// A rule can place by spacing, by density or by both, and both ways go through tryAt. `roads` must
// match data.roads in order, since names and verges are looked up there by the same index.
std::vector<SceneryItem> placeScenery(const WorldData& data, const std::vector<RoadPath>& roads,
                                      const HeightField& terrain, const RoadIndex& index) {
    std::vector<SceneryItem> items;
    // Kept across the rules, so a building also stays clear of those an earlier rule placed.
    std::vector<SceneryItem> buildings;
    for (size_t ri = 0; ri < data.scenery.size() && items.size() < kMaxItems; ++ri) {
        const SceneryRule& rule = data.scenery[ri];
        // The multipliers set the streams' starts apart: with seed 5, rule 0 starts at 5000016 and
        // rule 1 at 5007935.
        Dice dice{static_cast<uint64_t>(data.seed) * 1000003ull + ri * 7919ull + 1};
        std::vector<size_t> which;
        float total = 0;
        for (size_t r = 0; r < roads.size(); ++r)
            if (rule.road.empty() || rule.road == data.roads[r].name) {
                which.push_back(r);
                total += roads[r].length();
            }
        // Past this point `which` has at least one road, which the density part relies on when it
        // calls back().
        if (which.empty() || total <= 0) continue;
        const int sides = rule.side == Side::Both ? 2 : 1;
        auto sideOf = [&](Dice& d) {
            if (rule.side == Side::Left) return -1.0f;
            if (rule.side == Side::Right) return 1.0f;
            return d.below(2) ? 1.0f : -1.0f;
        };
        size_t made = 0;
        // One try at (road, distance, side): kept if it stands clear of everything.
        auto tryAt = [&](size_t r, float d, float side, float fromEdge, bool jitter) {
            const RoadFrame f = roads[r].at(d);
            Vec3 across{f.right.x, 0, f.right.z};
            across = across.sqrMagnitude() > 1e-8f ? across.normalized() : Vec3{1, 0, 0};
            // Measured from the centre line: a 10 m road with a 3 m verge and 2 m from the edge
            // puts the item 10 m out.
            const float out = f.width * 0.5f + vergeWidth(data.roads[r]) + fromEdge;
            Vec3 p = f.position + across * (side * out);
            SceneryItem item;
            item.kind = rule.kind;
            item.theme = rule.theme;
            // Variant, size and turn are drawn before the tests below, so a rejected spot uses as
            // many draws as a kept one and doesn't shift the tries after it.
            item.variant = dice.below(kSceneryVariants);
            item.scale = sizeFor(rule.kind, dice);
            const float heading = roads[r].headingAt(d);
            // Lamps and signs face the road; buildings turn their front to it.
            item.yaw = rule.kind == SceneryKind::Fence ? heading
                       : jitter && rule.kind != SceneryKind::Building
                           ? dice.range(0, 360)
                           : heading + (side > 0 ? -90.0f : 90.0f);
            // Comes before the height is read, so heightAt is asked only about points on the
            // terrain.
            if (!terrain.contains(p.x, p.z)) return;
            const float room = sceneryFootprint(rule.kind) * item.scale;
            if (index.clearance(p) < room) return;
            if (rule.kind == SceneryKind::Building &&
                std::any_of(buildings.begin(), buildings.end(), [&](const SceneryItem& b) {
                    return std::hypot(b.position.x - p.x, b.position.z - p.z) <
                           room + sceneryFootprint(b.kind) * b.scale;
                }))
                return;
            // Until here the height was the road's; the water test needs the ground's.
            p.y = terrain.heightAt(p.x, p.z);
            if (underWater(data.water, p)) return;
            item.position = p;
            if (rule.kind == SceneryKind::Building) buildings.push_back(item);
            items.push_back(item);
            ++made;
        };
        const float bandWidth = rule.band.y - rule.band.x;
        if (rule.spacing > 0) {
            const bool loose = scattered(rule.kind);
            for (size_t r : which)
                for (int s = 0; s < sides; ++s) {
                    const float side = rule.side == Side::Both ? (s ? 1.0f : -1.0f) : sideOf(dice);
                    // Starts half a spacing in: 100 m of road at a spacing of 30 gets tries at 15,
                    // 45 and 75.
                    for (float d = rule.spacing * 0.5f;
                         d <= roads[r].length() && made < kMaxItemsPerRule &&
                         items.size() < kMaxItems;
                         d += rule.spacing) {
                        // A shift of up to 30% either way leaves neighbours at least 40% of the
                        // spacing apart along the road.
                        const float at = loose ? d + dice.range(-0.3f, 0.3f) * rule.spacing : d;
                        const float from =
                            loose ? rule.band.x + dice.unit() * bandWidth : rule.band.x;
                        tryAt(r, at, side, from, loose);
                    }
                }
        }
        if (rule.density > 0) {
            // A band narrower than 1 m counts as 1 m, so a rule with no depth still gets items.
            const double area = static_cast<double>(total) * sides * std::max(bandWidth, 1.0f);
            // Density is per 10000 square metres: 2000 m of road, both sides and a 20 m band make
            // 80000, so a density of 5 gives 40 tries. Rejected tries are not made up for.
            const size_t count =
                std::min(kMaxItemsPerRule, static_cast<size_t>(area / 10000 * rule.density));
            for (size_t k = 0; k < count && made < kMaxItemsPerRule && items.size() < kMaxItems;
                 ++k) {
                // Picks a point along the chosen roads laid end to end, so longer roads get more.
                // With roads of 300 and 700 m, a pick of 500 lands 200 m along the second.
                float pick = dice.unit() * total;
                // The last road is the fallback if rounding carries the pick past all the lengths.
                size_t r = which.back();
                for (size_t w : which) {
                    if (pick < roads[w].length()) {
                        r = w;
                        break;
                    }
                    pick -= roads[w].length();
                }
                tryAt(r, pick, sideOf(dice), rule.band.x + dice.unit() * bandWidth, true);
            }
        }
    }
    return items;
}

}  // namespace nw
