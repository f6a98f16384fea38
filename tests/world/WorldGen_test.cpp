// The generated world against what a driver would see go wrong: holes or steps where
// roads meet, terrain floating off a road's edge or poking through it, trees on the road,
// pillars on the road under a bridge, a different world on the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/world/Junctions.h"
#include "platform/world/RoadLanes.h"
#include "platform/world/RoadPieces.h"
#include "platform/world/SceneryMeshes.h"
#include "platform/world/StopLines.h"
#include "platform/world/TerrainShape.h"
#include "platform/world/Water.h"
#include "platform/world/WorldData.h"
#include "platform/world/WorldGen.h"

namespace nw {
namespace {

constexpr float kNone = -std::numeric_limits<float>::infinity();

const WorldData& crossroads() {
    static const WorldData w = [] {
        auto d = readWorldFile(
            std::string(NW_SOURCE_DATA_DIR) + "/../tests/world/worlds/crossroads.json",
            "crossroads.json");
        EXPECT_TRUE(d);
        return d ? *d : WorldData{};
    }();
    return w;
}

const GeneratedWorld& built() {
    static const GeneratedWorld g = generateWorld(crossroads());
    return g;
}

const WorldPiece* piece(const GeneratedWorld& w, const std::string& name) {
    for (const WorldPiece& p : w.pieces)
        if (p.name == name) return &p;
    return nullptr;
}

// Every height of the mesh's triangles straight above or below (x, z).
std::vector<float> heightsOn(const Mesh& m, float x, float z) {
    std::vector<float> out;
    const Vec3 lo = m.bounds.min(), hi = m.bounds.max();
    if (x < lo.x - 0.01f || x > hi.x + 0.01f || z < lo.z - 0.01f || z > hi.z + 0.01f) return out;
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const Vec3 a = m.vertices[static_cast<size_t>(m.triangles[t])];
        const Vec3 b = m.vertices[static_cast<size_t>(m.triangles[t + 1])];
        const Vec3 c = m.vertices[static_cast<size_t>(m.triangles[t + 2])];
        const float d = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::fabs(d) < 1e-9f) continue;
        const float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / d;
        const float v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / d;
        if (u < -1e-5f || v < -1e-5f || u + v > 1 + 1e-5f) continue;
        out.push_back(a.y + u * (b.y - a.y) + v * (c.y - a.y));
    }
    return out;
}

// The highest point of the meshes straight above or below (x, z), or kNone.
float heightOn(const std::vector<const Mesh*>& meshes, float x, float z) {
    float best = kNone;
    for (const Mesh* m : meshes)
        for (float h : heightsOn(*m, x, z)) best = std::max(best, h);
    return best;
}

std::vector<const Mesh*> drivingSurface(const GeneratedWorld& w) {
    std::vector<const Mesh*> out;
    for (const WorldPiece& p : w.pieces)
        if (p.look == WorldLook::Asphalt) out.push_back(p.mesh.get());
    return out;
}

// The centre line of every road near a point, finely sampled, to tell whether a point
// lies on a road's surface (10 cm in from its edges).
struct RoadsNear {
    std::vector<RoadFrame> frames;
    RoadsNear(const GeneratedWorld& w, Vec3 near, float reach) {
        for (const RoadPath& p : w.roads)
            for (float s = 0; s <= p.length(); s += 0.25f) {
                const RoadFrame f = p.at(s);
                if (std::hypot(f.position.x - near.x, f.position.z - near.z) < reach)
                    frames.push_back(f);
            }
    }
    bool on(float x, float z) const {
        return std::any_of(frames.begin(), frames.end(), [&](const RoadFrame& f) {
            return std::hypot(f.position.x - x, f.position.z - z) < f.width * 0.5f - 0.1f;
        });
    }
};

TEST(WorldGen, TheCrossroadsWorldIsBuiltWithoutComplaint) {
    Log::clear();
    const GeneratedWorld w = generateWorld(crossroads());
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front().text;
    ASSERT_EQ(w.roads.size(), 5u);
    for (const char* name :
         {"cross:tunnel", "cross:tunnel-roof", "main:surface", "main:markings", "main:verge",
          "main:ramps", "ring:kerbs", "spur:barriers", "flyover:deck", "flyover:pillars",
          "junctions", "junctions:verge", "terrain:0"})
        EXPECT_TRUE(piece(w, name)) << name;
    EXPECT_FALSE(w.scenery.empty());
    // Every piece's mesh is whole: indices in range, a normal per vertex.
    for (const WorldPiece& p : w.pieces) {
        EXPECT_TRUE(p.mesh->valid()) << p.name;
        EXPECT_EQ(p.mesh->normals.size(), p.mesh->vertices.size()) << p.name;
    }
}

const WorldData& slopes() {
    static const WorldData w = [] {
        auto d = readWorldFile(
            std::string(NW_SOURCE_DATA_DIR) + "/../tests/world/worlds/slopes.json", "slopes.json");
        EXPECT_TRUE(d);
        return d ? *d : WorldData{};
    }();
    return w;
}

TEST(WorldGen, JunctionsJoinTheirRoadsWithoutGapsOrSteps) {
    static const GeneratedWorld sloped = generateWorld(slopes());
    struct Case {
        const char* junction;
        const GeneratedWorld& world;
        Vec3 centre;
        float across;  // metres either way the check covers
        float grade;   // the steepest the roads around it climb
    };
    const Case cases[] = {{"a crossing", built(), {0, 0, 0}, 14, 0},
                          {"a T", built(), {0, 0, -200}, 14, 0},
                          {"across a climb", sloped, {0, 0, 0}, 16, 0.06f},
                          {"two climbs", sloped, {400, 0, 0}, 16, 0.08f},
                          {"a T on a climb", sloped, {0, -3, -50}, 16, 0.06f}};
    for (const Case& c : cases) {
        const GeneratedWorld& w = c.world;
        const auto surface = drivingSurface(w);
        // Wherever a road lies within the square there is surface, from one point of a fine
        // grid to the next it rises or falls by at most twice what the roads climb (where a
        // climbing road and a level one blend, the patch between them tilts more), and the
        // terrain stays under it.
        const float step = 0.37f;
        const float most = step * c.grade * 2 + 0.004f;
        const int n = static_cast<int>(2 * c.across / step) + 1;
        const RoadsNear roads(w, c.centre, c.across * 1.5f + 6);
        std::vector<float> h(static_cast<size_t>(n * n), kNone);
        int covered = 0;
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < n; ++k) {
                const float x = c.centre.x - c.across + step * static_cast<float>(i);
                const float z = c.centre.z - c.across + step * static_cast<float>(k);
                if (!roads.on(x, z)) continue;
                float& here = h[static_cast<size_t>(i * n + k)];
                here = heightOn(surface, x, z);
                ASSERT_NE(here, kNone) << c.junction << ": a hole at " << x << ", " << z;
                if (c.grade == 0) {
                    EXPECT_NEAR(here, c.centre.y, 0.05f) << c.junction;
                }
                EXPECT_LT(w.terrain.heightAt(x, z), here - 0.02f)
                    << c.junction << ": the ground shows through at " << x << ", " << z;
                for (float before : {i ? h[static_cast<size_t>((i - 1) * n + k)] : kNone,
                                     k ? h[static_cast<size_t>(i * n + k - 1)] : kNone})
                    if (before != kNone) {
                        EXPECT_NEAR(here, before, most)
                            << c.junction << ": a step at " << x << ", " << z;
                    }
                ++covered;
            }
        EXPECT_GT(covered, 1000) << c.junction;
    }
}

// Whether the road's markings cover the point `across` metres right of its centre line at
// `along`, lying on its surface.
bool painted(const GeneratedWorld& w, const std::string& road, float along, float across) {
    const WorldPiece* marks = piece(w, road + ":markings");
    if (!marks) return false;
    const Vec3 p = w.road(road)->place(along, across);
    const std::vector<float> hs = heightsOn(*marks->mesh, p.x, p.z);
    return std::any_of(hs.begin(), hs.end(), [&](float h) { return std::fabs(h - p.y) < 0.03f; });
}

TEST(WorldGen, RoadsWithoutPriorityGetAStopLineAcrossTheLanesArrivingAtAJunction) {
    struct Case {
        const char* junction;
        JunctionControl control;
        // The road that runs on through the first junction listed has priority.
        const char* road;
        bool lined;
    };
    const Case cases[] = {
        {"cross", JunctionControl::Stop, "main", false},
        {"cross", JunctionControl::Stop, "cross", true},
        {"tee", JunctionControl::Stop, "main", false},
        {"tee", JunctionControl::Stop, "spur", true},
        {"cross", JunctionControl::None, "cross", false},
        {"tee", JunctionControl::GiveWay, "spur", true},
    };
    for (const Case& c : cases) {
        WorldData d = crossroads();
        for (Junction& j : d.junctions)
            if (j.name == c.junction) j.control = c.control;
        const GeneratedWorld w = generateWorld(d);
        const JunctionLayout* layout = nullptr;
        for (const JunctionLayout& j : w.junctions)
            if (j.name == c.junction) layout = &j;
        ASSERT_TRUE(layout) << c.junction;
        int arms = 0;
        for (const JunctionArm& arm : layout->arms) {
            if (w.roadNames[arm.road] != c.road) continue;
            ++arms;
            const std::string what =
                std::string(c.junction) + " " + c.road + " arm " + std::to_string(arm.outward);
            const float o = static_cast<float>(arm.outward);
            const Vec2 in = arrivingLanes(w.roads[arm.road].at(arm.cut).width, 2, arm.outward);
            const float mid = (in.x + in.y) * 0.5f;
            // Just back from the patch: the line across the arriving lanes only.
            const float line = arm.cut + o * (kStopLineSetBack + 0.1f);
            // Clear of the edge line and the line between the directions.
            int covered = 0, samples = 0;
            std::string gaps;
            for (float a = in.x + 0.5f; a < in.y - 0.5f; a += 0.1f, ++samples) {
                const bool on = painted(w, c.road, line, a);
                covered += on;
                if (!on) gaps += " " + std::to_string(a);
            }
            EXPECT_FALSE(painted(w, c.road, line, -mid)) << what << ": the leaving lanes";
            if (!c.lined) {
                EXPECT_EQ(covered, 0) << what;
            } else if (c.control == JunctionControl::Stop) {
                EXPECT_EQ(covered, samples) << what << ": unpainted at" << gaps;
                EXPECT_FALSE(painted(w, c.road, line + o * kStopLineDepth + o * 0.1f, mid))
                    << what << ": deeper than a line";
            } else {
                // Broken: dashes and gaps, and the triangle a few metres back.
                EXPECT_GT(covered, samples / 2) << what;
                EXPECT_LT(covered, samples) << what;
                EXPECT_TRUE(painted(w, c.road, arm.cut + o * 4, mid)) << what;
                EXPECT_FALSE(painted(w, c.road, arm.cut + o * 4, in.x + 0.6f)) << what;
            }
        }
        EXPECT_GT(arms, 0) << c.junction << " " << c.road;
    }
}

TEST(WorldGen, AStopLineSpansTheLanesTheRoadsTrafficDrivesIntoTheJunction) {
    const RoadPath road(Road{{{{0, 0, 0}, 12}, {{0, 0, 100}, 12}}});
    for (int lanes = 1; lanes <= 4; ++lanes)
        for (int outward : {-1, 1}) {
            const Vec2 in = arrivingLanes(12, lanes, outward);
            int arriving = 0;
            for (const Lane& lane : roadLanes(road, lanes)) {
                // Arriving: running along the road into a junction ahead (outward -1) or
                // back against it into one behind.
                const bool arrives = lane.forward == (outward < 0);
                const float at = lane.across * 12;
                EXPECT_EQ(at > in.x && at < in.y, arrives)
                    << lanes << " lanes, outward " << outward << ", lane at " << at;
                arriving += arrives;
            }
            EXPECT_EQ(in.x<in.y, arriving> 0) << lanes << " lanes, outward " << outward;
            if (arriving) {
                EXPECT_GE(in.x, -5.7f);
                EXPECT_LE(in.y, 5.7f);  // inside the edge lines
            }
        }
}

TEST(WorldGen, JunctionCutsLeaveTheRestOfARoadInRuns) {
    const RoadPath line(Road{{{{0, 0, 0}}, {{0, 0, 100}}}});
    Road loop;
    loop.closed = true;
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 8;
        loop.points.push_back({{50 * std::sin(a), 0, 50 * std::cos(a)}});
    }
    const RoadPath ring(loop);
    const float L = ring.length();
    struct Case {
        const char* name;
        const RoadPath& path;
        std::vector<Vec2> cuts, runs;
    };
    const Case cases[] = {
        {"no cut", line, {}, {{0, 100}}},
        {"one in the middle", line, {{40, 50}, {50, 60}}, {{0, 40}, {60, 100}}},
        {"at the start", line, {{0, 10}}, {{10, 100}}},
        {"overlapping", line, {{20, 40}, {30, 50}}, {{0, 20}, {50, 100}}},
        {"past the end", line, {{90, 120}}, {{0, 90}}},
        {"a circuit, none", ring, {}, {{0, L}}},
        {"a circuit, across its seam", ring, {{-10, 0}, {0, 10}}, {{10, L - 10}}},
        {"a circuit, two", ring, {{20, 30}, {100, 110}}, {{30, 100}, {110, L + 20}}},
    };
    for (const Case& c : cases) {
        const std::vector<Vec2> runs = roadRuns(c.path, c.cuts);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.name;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_NEAR(runs[i].x, c.runs[i].x, 1e-3f) << c.name;
            EXPECT_NEAR(runs[i].y, c.runs[i].y, 1e-3f) << c.name;
        }
    }
}

TEST(WorldGen, TheRimOfAPatchIsTheCutRowsOfItsRoads) {
    const WorldData& d = crossroads();
    const GeneratedWorld& w = built();
    for (const Junction& j : d.junctions) {
        JunctionLayout layout;
        ASSERT_TRUE(layoutJunction(j, d, w.roads, d.name, layout)) << j.name;
        for (const RimPoint& r : junctionRim(layout, w.roads)) {
            const JunctionArm& arm = layout.arms[r.arm];
            const Mesh& road = *piece(w, w.roadNames[arm.road] + ":surface")->mesh;
            float nearest = 1e9f;
            for (const Vec3& v : road.vertices)
                nearest = std::min(nearest, distance(v, r.position));
            EXPECT_LT(nearest, 1e-3f) << j.name << " arm " << r.arm;
        }
    }
}

TEST(WorldGen, TheTerrainMeetsEveryRoadEdgeAndNeverShowsThroughARoad) {
    const WorldData& d = crossroads();
    const GeneratedWorld& w = built();
    struct Case {
        const char* road;
        float from, to;  // the stretch checked, clear of junctions and bridges
    };
    const Case cases[] = {{"main", 320, 700},  {"main", 0, 80},   {"cross", 0, 30},
                          {"cross", 150, 220}, {"spur", 20, 230}, {"flyover", 0, 100},
                          {"ring", 0, 370}};
    for (const Case& c : cases) {
        const RoadPath& p = *w.road(c.road);
        for (float s = c.from; s <= std::min(c.to, p.length()); s += 3) {
            const RoadFrame f = p.at(s);
            for (float side : {-1.0f, 1.0f}) {
                const Vec3 edge = f.position + f.right * (side * f.width * 0.5f);
                EXPECT_NEAR(w.terrain.heightAt(edge.x, edge.z), edge.y - kTerrainSink, 0.03f)
                    << c.road << " at " << s << (side < 0 ? " left" : " right");
            }
            for (float across = -0.45f; across <= 0.45f; across += 0.15f) {
                const Vec3 q = f.position + f.right * (across * f.width);
                EXPECT_LT(w.terrain.heightAt(q.x, q.z), q.y - 0.02f) << c.road << " at " << s;
            }
        }
    }
    // The verges close the sink: their inner points are the roads' edge points and their
    // outer points lie on the terrain.
    for (const WorldPiece& p : w.pieces) {
        if (p.look != WorldLook::Verge) continue;
        const Mesh& m = *p.mesh;
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            const Vec3 v = m.vertices[i];
            const float ground = w.terrain.heightAt(v.x, v.z);
            if (std::fabs(v.y - ground) < 1e-3f) continue;  // an outer point
            // An inner point sits on a road surface (or a junction's).
            const float road = heightOn(drivingSurface(w), v.x, v.z);
            EXPECT_NEAR(road, v.y, 2e-3f) << p.name << " vertex " << i;
            if (i > 400) break;  // the first rows of each verge are enough
        }
    }
    (void)d;
}

TEST(WorldGen, ABridgeStandsOnTheGroundAndNotOnTheRoadBelow) {
    const GeneratedWorld& w = built();
    const RoadPath& fly = *w.road("flyover");
    const RoadPath& cross = *w.road("cross");
    // Where the flyover passes over the cross road, the ground stays with the lower road.
    const Vec3 over = fly.place(160, 0);
    EXPECT_GT(over.y, 7);
    EXPECT_LT(w.terrain.heightAt(over.x, over.z), 0.1f);
    const Mesh& pillars = *piece(w, "flyover:pillars")->mesh;
    ASSERT_FALSE(pillars.vertices.empty());
    for (const Vec3& v : pillars.vertices) {
        float nearest = 1e9f;
        for (float s = 0; s <= cross.length(); s += 0.5f)
            nearest = std::min(
                nearest, std::hypot(v.x - cross.at(s).position.x, v.z - cross.at(s).position.z));
        EXPECT_GT(nearest, 5 + 2) << "a pillar on the cross road at " << v.x << ", " << v.z;
        // Every pillar reaches from under the deck down into the ground.
        EXPECT_LT(v.y, fly.place(160, 0).y);
    }
    float lowest = 1e9f;
    for (const Vec3& v : pillars.vertices)
        lowest = std::min(lowest, v.y - w.terrain.heightAt(v.x, v.z));
    EXPECT_LT(lowest, 0);
}

TEST(WorldGen, ATunnelKeepsItsWayThroughClearAndTheGroundOverIt) {
    const GeneratedWorld& w = built();
    const RoadPath& cross = *w.road("cross");
    std::vector<const Mesh*> solid, ground, shell;
    for (const WorldPiece& p : w.pieces) {
        if (p.collide) solid.push_back(p.mesh.get());
        if (p.look == WorldLook::Ground) ground.push_back(p.mesh.get());
        if (p.name == "cross:tunnel") shell.push_back(p.mesh.get());
    }
    // From ten metres before the way in to ten after the way out, across the road, nothing
    // solid between the road and a lorry's height; inside, the ceiling above that and the
    // ground over the roof.
    for (float d = 30; d <= 150; d += 1.5f)
        for (float across = -4; across <= 4; across += 2) {
            const Vec3 p = cross.place(d, across);
            for (const Mesh* m : solid)
                for (float h : heightsOn(*m, p.x, p.z))
                    ASSERT_FALSE(h > p.y + 0.1f && h < p.y + kTunnelCeiling - 0.1f)
                        << "in the way at " << d << " across " << across << ": " << m->name;
            if (d < 41 || d > 139) continue;
            EXPECT_NEAR(heightOn(shell, p.x, p.z), p.y + kTunnelCeiling, 0.01f) << d;
            EXPECT_NEAR(heightOn(ground, p.x, p.z), p.y + kTunnelTop, 0.05f) << d;
        }
}

TEST(WorldGen, ThingsPlacedByDistanceAndOffsetLieOnTheBuiltRoad) {
    const GeneratedWorld& w = built();
    struct Case {
        const char* road;
        float along, offset;
    };
    const Case cases[] = {{"main", 50, 0},      {"main", 520, -3},    {"main", 700, 4.5f},
                          {"flyover", 160, 2},  {"spur", 150, -3.5f}, {"ring", 100, 2},
                          {"ring", 250, -4.5f}, {"ring", 250, 4.5f}};
    const auto surface = drivingSurface(w);
    for (const Case& c : cases) {
        const Vec3 p = w.road(c.road)->place(c.along, c.offset);
        EXPECT_NEAR(heightOn(surface, p.x, p.z), p.y, 0.02f) << c.road << " at " << c.along;
    }
    // The ring banks 4 degrees into its right-hand bend: its surface is lower on the right
    // by the width times the sine of that.
    const RoadPath& ring = *w.road("ring");
    const Vec3 l = ring.place(250, -4.5f), r = ring.place(250, 4.5f);
    EXPECT_NEAR(heightOn(surface, l.x, l.z) - heightOn(surface, r.x, r.z),
                9 * std::sin(4 * kDeg2Rad), 0.02f);
    // A ramp stands its height above the road at its end.
    const Vec3 top = w.road("main")->place(184.9f, 0);
    const float ramp = heightOn({piece(w, "main:ramps")->mesh.get()}, top.x, top.z);
    EXPECT_NEAR(ramp - top.y, 1.2f, 0.05f);
}

TEST(WorldGen, SceneryStandsOnTheGroundOffEveryRoadAndJunction) {
    const WorldData& d = crossroads();
    const GeneratedWorld& w = built();
    ASSERT_GT(w.scenery.size(), 100u);
    const std::vector<JunctionLayout>& junctions = w.junctions;
    ASSERT_EQ(junctions.size(), d.junctions.size());
    int kinds[6] = {};
    for (const SceneryItem& s : w.scenery) {
        ++kinds[static_cast<int>(s.kind)];
        EXPECT_NEAR(s.position.y, w.terrain.heightAt(s.position.x, s.position.z), 1e-3f);
        // Clear of the verge by the item's own footprint (all of it, up to a metre).
        const float room = std::min(sceneryFootprint(s.kind), 1.0f) * 0.9f;
        for (size_t r = 0; r < w.roads.size(); ++r) {
            const RoadPath& p = w.roads[r];
            float nearest = 1e9f;
            for (float t = 0; t <= p.length(); t += 0.5f) {
                const RoadFrame f = p.at(t);
                nearest = std::min(
                    nearest, std::hypot(s.position.x - f.position.x, s.position.z - f.position.z) -
                                 f.width * 0.5f - vergeWidth(d.roads[r]));
            }
            ASSERT_GT(nearest, room) << sceneryKindName(s.kind) << " on road " << w.roadNames[r]
                                     << " at " << s.position.x << ", " << s.position.z;
        }
        // Nor on the ground over a tunnel.
        const RoadPath& cross = *w.road("cross");
        for (float t = 40; t <= 140; t += 1)
            ASSERT_GT(std::hypot(s.position.x - cross.at(t).position.x,
                                 s.position.z - cross.at(t).position.z),
                      5 + tunnelRoofReach(w.terrain))
                << sceneryKindName(s.kind) << " on the tunnel at " << t;
        for (const JunctionLayout& j : junctions)
            ASSERT_GT(std::hypot(s.position.x - j.centre.x, s.position.z - j.centre.z), j.radius)
                << sceneryKindName(s.kind) << " on junction " << j.name;
    }
    for (int k = 0; k < 6; ++k)
        EXPECT_GT(kinds[k], 0) << sceneryKindName(static_cast<SceneryKind>(k));
}

TEST(WorldGen, ALakeLiesOverGroundDugUnderItsLevelInItsAreaAndOffTheRoads) {
    const WorldData& d = crossroads();
    const GeneratedWorld& w = built();
    ASSERT_EQ(d.water.size(), 1u);
    const WaterBody& lake = d.water[0];
    WorldData dry = d;
    dry.water.clear();
    const HeightField before = generateWorld(dry).terrain;
    const HeightField& t = w.terrain;
    ASSERT_EQ(t.heights.size(), before.heights.size());
    // Outside the area the ground is what it was; inside it only goes down, to the bed
    // beyond the shore, and at the border it is still its own height.
    int dug = 0;
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.columns; ++c) {
            const Vec3 p = t.position(c, r);
            const float was = before.point(c, r);
            if (!lake.contains(p.x, p.z)) {
                ASSERT_EQ(p.y, was) << "outside, at " << p.x << ", " << p.z;
                continue;
            }
            EXPECT_LE(p.y, was + 1e-4f);
            const float border = lake.border(p.x, p.z);
            if (border > lake.shore) {
                EXPECT_NEAR(p.y, std::min(was, -2.0f), 1e-3f);
            }
            if (border < 1) {
                EXPECT_NEAR(p.y, was, 0.2f);
            }
            dug += p.y < was - 0.5f;
        }
    EXPECT_GT(dug, 100);

    ASSERT_EQ(w.water.size(), 1u);
    const WorldPiece* sheet = piece(w, "water:lake");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->look, WorldLook::Water);
    EXPECT_FALSE(sheet->collide) << "drawn, not driven on";
    const std::vector<float> middle = heightsOn(*sheet->mesh, -130, 130);
    ASSERT_EQ(middle.size(), 1u);
    EXPECT_FLOAT_EQ(middle[0], lake.level);
    auto inTrigger = [&](Vec3 p) {
        return std::any_of(w.water[0].volumes.begin(), w.water[0].volumes.end(),
                           [&](const Bounds& b) {
                               const Vec3 lo = b.min(), hi = b.max();
                               return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y &&
                                      p.z >= lo.z && p.z <= hi.z;
                           });
    };
    EXPECT_TRUE(inTrigger({-130, lake.level - 1, 130}));
    EXPECT_TRUE(inTrigger({-130, lake.level + kWaterTriggerHeight - 0.05f, 130}));
    EXPECT_FALSE(inTrigger({-130, lake.level + kWaterTriggerHeight + 0.05f, 130}));
    // Every box stands over ground under the water, and none reaches any road.
    for (const Bounds& b : w.water[0].volumes)
        EXPECT_LT(t.heightAt(b.center.x, b.center.z), lake.level);
    for (const RoadPath& p : w.roads)
        for (float s = 0; s <= p.length(); s += 1)
            for (float across : {-0.5f, 0.0f, 0.5f}) {
                const RoadFrame f = p.at(s);
                const Vec3 q = f.position + f.right * (across * f.width) + Vec3{0, 0.3f, 0};
                ASSERT_FALSE(inTrigger(q)) << "a road in the water at " << q.x << ", " << q.z;
                ASSERT_TRUE(heightsOn(*sheet->mesh, q.x, q.z).empty())
                    << "water drawn over a road at " << q.x << ", " << q.z;
            }
    // Nothing grows in it.
    for (const SceneryItem& s : w.scenery)
        EXPECT_FALSE(underWater(d.water, s.position))
            << sceneryKindName(s.kind) << " at " << s.position.x << ", " << s.position.z;
}

TEST(WorldGen, TheSameSeedBuildsTheSameWorldAndAnotherSeedAnother) {
    const GeneratedWorld& a = built();
    const GeneratedWorld b = generateWorld(crossroads());
    WorldData other = crossroads();
    other.seed = 12;
    const GeneratedWorld c = generateWorld(other);
    ASSERT_EQ(a.scenery.size(), b.scenery.size());
    for (size_t i = 0; i < a.scenery.size(); ++i) {
        EXPECT_EQ(a.scenery[i].position, b.scenery[i].position);
        EXPECT_EQ(a.scenery[i].variant, b.scenery[i].variant);
        EXPECT_EQ(a.scenery[i].yaw, b.scenery[i].yaw);
    }
    EXPECT_EQ(a.terrain.heights, b.terrain.heights);
    ASSERT_EQ(a.pieces.size(), b.pieces.size());
    for (size_t i = 0; i < a.pieces.size(); ++i)
        EXPECT_EQ(a.pieces[i].mesh->vertices, b.pieces[i].mesh->vertices);
    EXPECT_NE(a.terrain.heights, c.terrain.heights);
    int moved = 0;
    for (size_t i = 0; i < std::min(a.scenery.size(), c.scenery.size()); ++i)
        moved += a.scenery[i].position != c.scenery[i].position;
    EXPECT_GT(moved, static_cast<int>(a.scenery.size() / 2));
}

TEST(WorldGen, KerbsLineTheCornersAndOnlyThem) {
    const GeneratedWorld& w = built();
    const Mesh& ring = *piece(w, "ring:kerbs")->mesh;
    EXPECT_GT(ring.vertices.size(), 100u);
    // The long straight of the main road has none.
    const WorldPiece* mainKerbs = piece(w, "main:kerbs");
    if (mainKerbs) {
        for (const Vec3& v : mainKerbs->mesh->vertices)
            EXPECT_FALSE(v.z > -290 && v.z < 90 && std::fabs(v.x) < 8);
    }
}

TEST(WorldGen, JunctionsOffTheirRoadsAreReportedAndLeftOut) {
    WorldData d = crossroads();
    Junction far;
    far.name = "nowhere";
    far.roads = {{"main", JunctionEnd::Place::Distance, 50},
                 {"ring", JunctionEnd::Place::Start, 0}};
    Junction past;
    past.name = "past";
    past.roads = {{"main", JunctionEnd::Place::Distance, 5000},
                  {"spur", JunctionEnd::Place::End, 0}};
    d.junctions.push_back(far);
    d.junctions.push_back(past);
    Log::clear();
    const GeneratedWorld w = generateWorld(d);
    EXPECT_TRUE(Log::contains("crossroads: junction 'nowhere': road 'ring' is", LogLevel::Error));
    EXPECT_TRUE(Log::contains("m from the meeting point, not at it; left out", LogLevel::Error));
    EXPECT_TRUE(Log::contains("crossroads: junction 'past': road 'main' is", LogLevel::Error));
    EXPECT_TRUE(piece(w, "junctions"));
    EXPECT_EQ(w.junctions.size(), 2u);  // the file's own two, not the bad ones
}

TEST(WorldGen, RoadsThatCannotMeetWithoutAStepAreReportedAndTheirJunctionLeftOut) {
    WorldData d = slopes();
    // Two roads crossing at a fifth each, one climbing where the other falls: a saddle no
    // patch joins without a side far steeper than either road.
    for (WorldRoad& r : d.roads) {
        const float by = r.name == "steep" ? 2.5f : r.name == "rising" ? 5 : 1;
        for (RoadPoint& p : r.road.points) p.position.y *= by;
    }
    Log::clear();
    const GeneratedWorld w = generateWorld(d);
    EXPECT_TRUE(
        Log::contains("slopes: junction 'two climbs': road 'steep' climbs", LogLevel::Error));
    EXPECT_TRUE(Log::contains("cannot meet without a step", LogLevel::Error));
    ASSERT_EQ(w.junctions.size(), 2u);
    for (const JunctionLayout& j : w.junctions) EXPECT_NE(j.name, "two climbs");
}

TEST(WorldGen, TheNavigationInputIsTheCollidingGeometry) {
    const GeneratedWorld& w = built();
    const NavGeometry geo = navGeometry(w);
    size_t colliding = 0;
    for (const WorldPiece& p : w.pieces)
        if (p.collide) colliding += p.mesh->triangles.size();
    EXPECT_EQ(geo.triangles.size(), colliding);
    NavMesh nav;
    NavBuildSettings s;
    s.agentRange = 0;
    Bounds area{{0, 0, -100}, {60, 100, 260}};
    ASSERT_TRUE(nav.build(geo, s, &area));
    std::vector<Vec3> corners;
    // Down the main road from the T to the crossing.
    EXPECT_EQ(nav.findPath({0, 0.5f, -210}, {0, 0.5f, 10}, corners), NavPathStatus::Complete);

    // Sampled as coarsely as a world this size is (metres a cell), a wall across most of the
    // road is still walked round, and the path keeps to the ground.
    NavGeometry walled = geo;
    const Vec3 lo{-5.5f, -1, -101}, hi{1, 2, -99};
    Vec3 box[8];
    for (int i = 0; i < 8; ++i)
        box[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    walled.addBox(box);
    ASSERT_TRUE(nav.build(walled, s, &area));
    EXPECT_GT(nav.cellSize(), 1.5f);
    ASSERT_EQ(nav.findPath({-3, 0.5f, -150}, {-3, 0.5f, -50}, corners), NavPathStatus::Complete);
    ASSERT_GE(corners.size(), 3u) << "straight through the wall";
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec3 c = corners[i];
        EXPECT_NEAR(c.y, w.terrain.heightAt(c.x, c.z), 1) << "corner " << i;
        if (i == 0) continue;
        // Where the leg crosses the wall's line it passes beside the wall (hugging its end: the
        // path's corners lie on the mesh's edge, which is as near as a cell lets it be).
        const Vec3 a = corners[i - 1];
        if ((a.z - lo.z) * (c.z - lo.z) > 0 && (a.z - hi.z) * (c.z - hi.z) > 0) continue;
        const float t = (-100 - a.z) / (c.z - a.z);
        const float x = a.x + (c.x - a.x) * t;
        EXPECT_TRUE(x > hi.x || x < lo.x) << "leg " << i << " crosses the wall at x " << x;
    }
}

}  // namespace
}  // namespace nw
