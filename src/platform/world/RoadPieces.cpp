// The road's own pieces, in strips (RoadStrips.h); bridges, tunnels and ramps are built by
// RoadStructures. The surface, verges, kerbs and patches all take the road's edge from
// roadEdge(), so where two pieces meet they share their points exactly.
#include "platform/world/RoadPieces.h"

#include <algorithm>
#include <cmath>

#include "platform/world/RoadMesh.h"
#include "platform/world/RoadStrips.h"
#include "platform/world/RoadStructures.h"
#include "platform/world/StopLines.h"
#include "platform/world/TerrainShape.h"

namespace nw {

// An open road, or one with no cuts, gives the gaps left in 0 to its length. A closed road gives
// the gaps from one cut's end to the next one's start, the last gap running on past the seam. With
// a length of 100 and cuts 40 to 50 and 95 to 105, the runs are 50 to 95 and 105 to 140.
std::vector<Vec2> roadRuns(const RoadPath& path, std::vector<Vec2> cuts) {
    const float len = path.length();
    std::vector<Vec2> runs;
    if (!path.closed() || cuts.empty()) {
        for (Vec2& c : cuts) c = {std::clamp(c.x, 0.0f, len), std::clamp(c.y, 0.0f, len)};
        // The cuts are dressed as spans so that spanParts can sort and subtract them; Bridge here
        // has no meaning beyond matching the filter.
        return spanParts(
            {0, len},
            [&] {
                std::vector<RoadSpan> s;
                for (Vec2 c : cuts) s.push_back({SpanKind::Bridge, c.x, c.y});
                return s;
            }(),
            SpanKind::Bridge, false);
    }
    for (Vec2& c : cuts) {
        // Brings a start that is up to one lap out back onto the road, keeping the cut's length:
        // on a 100 m circuit, -5 to 5 becomes 95 to 105.
        const float a = c.x < 0 ? c.x + len : c.x >= len ? c.x - len : c.x;
        c = {a, a + (c.y - c.x)};
    }
    // The merge below compares a cut with the last merged one alone, so the cuts must come in
    // order of their starts.
    std::sort(cuts.begin(), cuts.end(), [](Vec2 p, Vec2 q) { return p.x < q.x; });
    std::vector<Vec2> merged;
    for (Vec2 c : cuts) {
        if (!merged.empty() && c.x <= merged.back().y)
            merged.back().y = std::max(merged.back().y, c.y);
        else
            merged.push_back(c);
    }
    for (size_t i = 0; i < merged.size(); ++i) {
        const float start = merged[i].y;
        // The gap after the last cut ends at the first cut one lap on, which closes the circuit.
        const float end = i + 1 < merged.size() ? merged[i + 1].x : merged[0].x + len;
        // Gaps of 1 cm or less are dropped, so cuts that touch leave no sliver of road between
        // them.
        if (end > start + 0.01f) runs.push_back({start, end});
    }
    return runs;
}

// Rounds the number of steps up, so rows are never further apart than `step`: 7 m at a step of 2
// gives four steps of 1.75 m and five rows. A run shorter than the step still gets its two ends.
std::vector<float> runRows(Vec2 run, float step) {
    const int n = std::max(1, static_cast<int>(std::ceil((run.y - run.x) / step)));
    std::vector<float> rows;
    for (int k = 0; k < n; ++k)
        rows.push_back(run.x + (run.y - run.x) * static_cast<float>(k) / static_cast<float>(n));
    // The end is added as it is, not worked out from a fraction, so rounding can't open a gap to
    // the piece that starts there.
    rows.push_back(run.y);
    return rows;
}

// Takes the angle between the headings 3 m before and 3 m after, over the 6 m between them, in
// radians per metre. On a bend of 60 m radius that is 0.1 / 6, about 0.017, which is above 1 /
// kKerbRadius (0.0125).
float turnRate(const RoadPath& path, float d) {
    const float h = 3;
    const float a = angle(path.at(d - h).forward, path.at(d + h).forward);
    return a * kDeg2Rad / (2 * h);
}

// Strips from all the runs gather in one mesh per look, and finishPiece turns the meshes into
// pieces at the end, leaving out those that stayed empty. `out` is added to, not cleared.
void buildRoadPieces(const RoadPieceInput& in, WorldTheme theme, std::vector<WorldPiece>& out) {
    const RoadPath& path = in.path;
    const WorldRoad& road = in.data;
    const std::string& name = road.name;
    const std::vector<Vec2> runs = roadRuns(path, in.cuts);
    const float verge = vergeWidth(road);
    auto surface = stripMesh(name + ":surface"), verges = stripMesh(name + ":verge"),
         marks = stripMesh(name + ":markings"), kerbs = stripMesh(name + ":kerbs"),
         barriers = stripMesh(name + ":barriers"), deck = stripMesh(name + ":deck"),
         pillars = stripMesh(name + ":pillars"), ramps = stripMesh(name + ":ramps"),
         tunnel = stripMesh(name + ":tunnel"), roofs = stripMesh(name + ":tunnel-roof");
    const Color red{0.78f, 0.12f, 0.1f, 1}, white{0.93f, 0.93f, 0.9f, 1};

    for (Vec2 run : runs) {
        // The surface, edge lines, kerbs and full-length barriers share these rows, so their
        // points fall at the same distances along a bend.
        const std::vector<float> rows = runRows(run, 2);
        Strip s;
        for (float d : rows) {
            const RoadFrame f = path.at(d);
            s.a.push_back(roadEdge(f, -1));
            s.b.push_back(roadEdge(f, 1));
            // Dividing by the width keeps the texture's proportions, as u goes 0 to 1 across the
            // road: at 10 m wide it repeats every 10 m. The floor of 1 keeps a width of zero from
            // dividing by zero.
            s.v.push_back(d / std::max(f.width, 1.0f));
        }
        addStrip(*surface, s);

        // Verges from each edge out and down onto the terrain, except on bridges and in
        // tunnels.
        std::vector<Vec2> open;
        // Bridges are taken out first, then tunnels from what is left: a run 0 to 100 with a
        // bridge at 20 to 40 and a tunnel at 60 to 80 leaves 0 to 20, 40 to 60 and 80 to 100.
        for (Vec2 notBridge : spanParts(run, road.spans, SpanKind::Bridge, false))
            for (Vec2 o : spanParts(notBridge, road.spans, SpanKind::Tunnel, false))
                open.push_back(o);
        for (Vec2 ground : open) {
            Strip left, right;
            for (float d : runRows(ground, 2)) {
                const RoadFrame f = path.at(d);
                for (float side : {-1.0f, 1.0f}) {
                    const Vec3 edge = roadEdge(f, side);
                    // The step outward is level, so banking doesn't change how far out the verge
                    // reaches; its height is then replaced by the terrain's.
                    Vec3 outer = edge + levelRight(f) * (side * verge);
                    outer.y = in.terrain.heightAt(outer.x, outer.z);
                    Strip& st = side < 0 ? left : right;
                    // The line further left must go in `a` for the strip to show from above, so
                    // edge and outer point swap places between the sides.
                    st.a.push_back(side < 0 ? outer : edge);
                    st.b.push_back(side < 0 ? edge : outer);
                    st.v.push_back(d / 4);
                }
            }
            addStrip(*verges, left);
            addStrip(*verges, right);
        }

        if (road.markings) {
            // A line 15 cm wide: the edge lines 30 cm in from the edges, lane lines on
            // their boundaries (`across`: the fraction of the half width, signed).
            auto line = [&](const std::vector<float>& at, float across) {
                Strip m;
                for (float d : at) {
                    const RoadFrame f = path.at(d);
                    const float hw = f.width * 0.5f;
                    // `a` is the left side of the line, which is why the two edges differ by the
                    // line's 15 cm. With a half width of 5, the left line covers -4.7 to -4.55,
                    // the right one 4.55 to 4.7, and a centre line -0.075 to 0.075.
                    const float a = across * hw + (across <= -1  ? 0.3f
                                                   : across >= 1 ? -0.45f
                                                                 : -0.075f);
                    // Raised 1.5 cm along the surface normal, since paint in the same plane as the
                    // asphalt would flicker.
                    m.a.push_back(f.position + f.right * a + f.up * 0.015f);
                    m.b.push_back(f.position + f.right * (a + 0.15f) + f.up * 0.015f);
                    m.v.push_back(d);
                }
                addStrip(*marks, m);
            };
            line(rows, -1);
            line(rows, 1);
            // Counts the inner boundaries only: one lane has none, two have one at 0, three have
            // them at -1/3 and 1/3.
            for (int k = 1; k < road.lanes; ++k) {
                const float across =
                    -1 + 2 * static_cast<float>(k) / static_cast<float>(road.lanes);
                // Dashes of 3 m every 9 m, starting 2 m into the run and ending at least 1 m
                // before its end. A run 0 to 20 gets dashes at 2 and 11.
                for (float d = run.x + 2; d + 3 <= run.y - 1; d += 9)
                    line(runRows({d, d + 3}, 1), across);
            }
        }

        if (road.kerbs) {
            // Each stretch between two rows is a strip of its own, because colours belong to
            // vertices and shared ones would blend red into white.
            for (size_t k = 1; k < rows.size(); ++k) {
                // The bend is measured halfway between the rows. Skipped stretches still count in
                // `k`, so the colours keep alternating by row.
                if (turnRate(path, (rows[k - 1] + rows[k]) * 0.5f) < 1 / kKerbRadius) continue;
                const Color& c = k % 2 ? red : white;
                for (float side : {-1.0f, 1.0f}) {
                    Strip top, face;
                    for (size_t r = k - 1; r <= k; ++r) {
                        const RoadFrame f = path.at(rows[r]);
                        const Vec3 edge = roadEdge(f, side);
                        // The top slopes up outward, from 1 cm above the surface 0.8 m in to 7 cm
                        // at the edge; the face then drops from there to the road's edge.
                        const Vec3 inner =
                            f.position + f.right * (side * (f.width * 0.5f - 0.8f)) + f.up * 0.01f;
                        const Vec3 outer = edge + f.up * 0.07f;
                        top.a.push_back(side < 0 ? outer : inner);
                        top.b.push_back(side < 0 ? inner : outer);
                        face.a.push_back(side < 0 ? edge : outer);
                        face.b.push_back(side < 0 ? outer : edge);
                        top.v.push_back(rows[r]);
                        face.v.push_back(rows[r]);
                    }
                    addStrip(*kerbs, top, &c);
                    addStrip(*kerbs, face, &c);
                }
            }
        }

        // Barriers where the road asks, and on both sides of every bridge.
        auto barrier = [&](const std::vector<float>& at, float side) {
            const float s = side;
            // (across from the edge, outward signed; up) of each corner of the profile.
            auto p = [&](float outward, float up) { return Vec2{s * outward, up}; };
            // The corners stand 0.5 to 0.8 m outside the road's edge, from 0.3 m below it to 0.9 m
            // above. Three faces come of the four corners; the underside is left out.
            std::vector<Vec2> profile;
            // Inner face, top, outer face; ordered so each shows outward from the barrier.
            if (s > 0)
                profile = {p(0.5f, -0.3f), p(0.5f, 0.9f), p(0.8f, 0.9f), p(0.8f, -0.3f)};
            else
                profile = {p(0.8f, -0.3f), p(0.8f, 0.9f), p(0.5f, 0.9f), p(0.5f, -0.3f)};
            for (size_t i = 0; i + 1 < profile.size(); ++i) {
                Strip st;
                for (float d : at) {
                    const RoadFrame f = path.at(d);
                    const Vec3 e = roadEdge(f, s);
                    // Level right and world up keep the barrier upright on a banked road; just its
                    // foot follows the edge's height.
                    st.a.push_back(e + levelRight(f) * profile[i].x + Vec3::up() * profile[i].y);
                    st.b.push_back(e + levelRight(f) * profile[i + 1].x +
                                   Vec3::up() * profile[i + 1].y);
                    st.v.push_back(d / 4);
                }
                addStrip(*barriers, st);
            }
        };
        const bool leftWall = road.barriers == Barriers::Left || road.barriers == Barriers::Both;
        const bool rightWall = road.barriers == Barriers::Right || road.barriers == Barriers::Both;
        for (float side : {-1.0f, 1.0f}) {
            if (side < 0 ? leftWall : rightWall) {
                barrier(rows, side);
            } else {
                // A side without a barrier of its own still gets one on bridges, where it stands
                // on the 1 m ledge addBridge puts beside the road.
                for (Vec2 b : spanParts(run, road.spans, SpanKind::Bridge, true))
                    barrier(runRows(b, 2), side);
            }
        }

        // Bridges are clipped to the run, so one that reaches into a junction's cut stops there:
        // 40 to 70 in a run 0 to 50 is built as 40 to 50.
        for (Vec2 b : spanParts(run, road.spans, SpanKind::Bridge, true))
            addBridge(in, b, *deck, *pillars);
    }

    if (road.markings)
        for (const JunctionArm& arm : in.arms) addStopLine(path, road.lanes, arm, *marks);

    // Each clipped part is built as a whole tunnel, with wing walls and a headwall at both its
    // ends.
    for (Vec2 run : runs)
        for (Vec2 t : spanParts(run, road.spans, SpanKind::Tunnel, true))
            addTunnel(in, t, *tunnel, *roofs);

    // Ramps go by their spans and not by the runs, so a cut doesn't shorten them. addRamp itself
    // passes over a height of zero or less and a start beyond the road's end.
    for (const RoadSpan& span : road.spans)
        if (span.kind == SpanKind::Ramp) addRamp(in, span, *ramps);

    // The verge and the tunnel roof stand in for the ground, so they carry the tag of the theme's
    // ground.
    const std::string groundTag = theme == WorldTheme::Desert     ? "Sand"
                                  : theme == WorldTheme::Mountain ? "Snow"
                                                                  : "Grass";
    finishPiece(out, name + ":surface", WorldLook::Asphalt, surface, true, "Road");
    finishPiece(out, name + ":verge", WorldLook::Verge, verges, true, groundTag);
    // The one piece that doesn't collide: the surface lies 1.5 cm beneath it.
    finishPiece(out, name + ":markings", WorldLook::Marking, marks, false, "Road");
    finishPiece(out, name + ":kerbs", WorldLook::Kerb, kerbs, true, "Road");
    finishPiece(out, name + ":barriers", WorldLook::Barrier, barriers, true, "Untagged");
    finishPiece(out, name + ":deck", WorldLook::Concrete, deck, true, "Untagged");
    finishPiece(out, name + ":pillars", WorldLook::Concrete, pillars, true, "Untagged");
    finishPiece(out, name + ":ramps", WorldLook::Ramp, ramps, true, "ramp");
    finishPiece(out, name + ":tunnel", WorldLook::Concrete, tunnel, true, "Untagged");
    finishPiece(out, name + ":tunnel-roof", WorldLook::Ground, roofs, true, groundTag);
}

}  // namespace nw
