// Bridges, tunnels and ramps: the structures a road's spans ask for, each added to the
// road's meshes of its look.
#include "platform/world/RoadStructures.h"

#include <algorithm>
#include <cmath>

#include "platform/world/RoadMesh.h"
#include "platform/world/RoadStrips.h"
#include "platform/world/TerrainShape.h"

namespace nw {

// A bridge's deck: a ledge each side, the sides and the underside, on pillars that stand
// on the ground below and never on another road.
void addBridge(const RoadPieceInput& in, Vec2 b, Mesh& deck, Mesh& pillars) {
    const RoadPath& path = in.path;
    const std::vector<float> at = runRows(b, 2);
    for (float side : {-1.0f, 1.0f}) {
        Strip ledge;
        for (float d : at) {
            const RoadFrame f = path.at(d);
            const Vec3 e = roadEdge(f, side);
            const Vec3 o = e + levelRight(f) * (side * 1.0f);
            ledge.a.push_back(side < 0 ? o : e);
            ledge.b.push_back(side < 0 ? e : o);
            ledge.v.push_back(d / 4);
        }
        addStrip(deck, ledge);
    }
    // Sides and underside, level across, 1.2 m deep.
    Strip leftSide, rightSide, under;
    for (float d : at) {
        const RoadFrame f = path.at(d);
        const Vec3 lo = roadEdge(f, -1) - levelRight(f) * 1.0f;
        const Vec3 ro = roadEdge(f, 1) + levelRight(f) * 1.0f;
        const Vec3 down{0, -1.2f, 0};
        leftSide.a.push_back(lo + down);
        leftSide.b.push_back(lo);
        rightSide.a.push_back(ro);
        rightSide.b.push_back(ro + down);
        under.a.push_back(ro + down);
        under.b.push_back(lo + down);
        for (Strip* st : {&leftSide, &rightSide, &under}) st->v.push_back(d / 4);
    }
    addStrip(deck, leftSide);
    addStrip(deck, rightSide);
    addStrip(deck, under);
    for (float d = b.x + 12; d < b.y - 6; d += 24) {
        const RoadFrame f = path.at(d);
        const Vec3 c = f.position;
        const float ground = in.terrain.heightAt(c.x, c.z) - 0.5f;
        const float top = c.y - 1.2f;
        if (top - ground < 1 || in.roads.clearance(c, in.index) < 1.5f) continue;
        const Vec3 fx = levelRight(f) * 0.8f, fz = Vec3{fx.z, 0, -fx.x} * -1.0f;
        const Vec3 corner[4] = {c - fx - fz, c - fx + fz, c + fx + fz, c + fx - fz};
        for (int i = 0; i < 4; ++i) {
            // Corners go round clockwise from above, so a to b shows outward.
            const Vec3 p0 = corner[i], p1 = corner[(i + 1) % 4];
            Strip st;
            st.a = {Vec3{p1.x, ground, p1.z}, Vec3{p1.x, top, p1.z}};
            st.b = {Vec3{p0.x, ground, p0.z}, Vec3{p0.x, top, p0.z}};
            st.v = {0, 1};
            addStrip(pillars, st);
        }
    }
}

// A tunnel: a floor beside the road, walls, a ceiling, the ground's roof over the cells
// the terrain left open, wing walls and a headwall round each mouth.
void addTunnel(const RoadPieceInput& in, Vec2 t, Mesh& tunnel, Mesh& roofs) {
    const RoadPath& path = in.path;
    const std::vector<float> at = runRows(t, 2);
    const float roof = tunnelRoofReach(in.terrain);
    auto point = [&](const RoadFrame& f, float across, float up) {
        return f.position + levelRight(f) * across + Vec3::up() * up;
    };
    Strip floorL, floorR, wallL, wallR, ceiling, top;
    for (float d : at) {
        const RoadFrame f = path.at(d);
        const float hw = f.width * 0.5f, w = hw + kTunnelWall, r = hw + roof;
        floorL.a.push_back(point(f, -w, 0));
        floorL.b.push_back(roadEdge(f, -1));
        floorR.a.push_back(roadEdge(f, 1));
        floorR.b.push_back(point(f, w, 0));
        wallL.a.push_back(point(f, -w, kTunnelCeiling));
        wallL.b.push_back(point(f, -w, -0.3f));
        wallR.a.push_back(point(f, w, -0.3f));
        wallR.b.push_back(point(f, w, kTunnelCeiling));
        ceiling.a.push_back(point(f, w, kTunnelCeiling));
        ceiling.b.push_back(point(f, -w, kTunnelCeiling));
        top.a.push_back(point(f, -r, kTunnelTop + 0.03f));
        top.b.push_back(point(f, r, kTunnelTop + 0.03f));
        for (Strip* st : {&floorL, &floorR, &wallL, &wallR, &ceiling, &top}) st->v.push_back(d / 4);
    }
    for (const Strip* st : {&floorL, &floorR, &wallL, &wallR, &ceiling}) addStrip(tunnel, *st);
    addStrip(roofs, top);
    // Textured as the terrain it stands in for: by where it lies, not along the road.
    const size_t roofStart = roofs.uv.size() - top.a.size() * 2;
    for (size_t k = roofStart; k < roofs.uv.size(); ++k)
        roofs.uv[k] = {roofs.vertices[k].x / kGroundTile, roofs.vertices[k].z / kGroundTile};
    // Wing walls along the roof's sides near each mouth, where the ground beside it
    // climbs from the road's level to the roof's.
    const float wing = 3 * in.terrain.cell;
    for (Vec2 stretch :
         {Vec2{t.x, std::min(t.x + wing, t.y)}, Vec2{std::max(t.y - wing, t.x), t.y}})
        for (float side : {-1.0f, 1.0f}) {
            Strip st;
            for (float d : runRows(stretch, 2)) {
                const RoadFrame f = path.at(d);
                const float r = f.width * 0.5f + roof;
                const Vec3 low = point(f, side * r, -0.5f), high = point(f, side * r, kTunnelTop);
                st.a.push_back(side < 0 ? low : high);
                st.b.push_back(side < 0 ? high : low);
                st.v.push_back(d / 4);
            }
            addStrip(tunnel, st);
        }
    for (int end = 0; end < 2; ++end) {
        const RoadFrame f = path.at(end ? t.y : t.x);
        const float hw = f.width * 0.5f, w = hw + kTunnelWall, r = hw + roof;
        // Seen from outside the mouth, the road's left lies left at the way in and
        // right at the way out.
        const float s = end ? -1.0f : 1.0f;
        auto block = [&](float from, float to, float low, float high) {
            Strip st;
            st.a = {point(f, s * from, low), point(f, s * from, high)};
            st.b = {point(f, s * to, low), point(f, s * to, high)};
            st.v = {0, 1};
            addStrip(tunnel, st);
        };
        block(-r, -w, -0.5f, kTunnelTop);
        block(w, r, -0.5f, kTunnelTop);
        block(-w, w, kTunnelCeiling, kTunnelTop);
    }
}

// A ramp: a wedge on the surface, rising to its height at the span's end, and the face it
// is jumped off.
void addRamp(const RoadPieceInput& in, const RoadSpan& span, Mesh& ramps) {
    const RoadPath& path = in.path;
    if (span.height <= 0 || span.from >= path.length()) return;
    const float to = std::min(span.to, path.length());
    const std::vector<float> at = runRows({span.from, to}, 1);
    auto lift = [&](float d) { return span.height * (d - span.from) / (to - span.from); };
    Strip top, left, right;
    for (float d : at) {
        const RoadFrame f = path.at(d);
        const float hw = f.width * 0.5f - 0.5f;
        const Vec3 l = f.position - f.right * hw + f.up * 0.02f,
                   r = f.position + f.right * hw + f.up * 0.02f;
        const Vec3 up = f.up * lift(d);
        top.a.push_back(l + up);
        top.b.push_back(r + up);
        left.a.push_back(l);
        left.b.push_back(l + up);
        right.a.push_back(r + up);
        right.b.push_back(r);
        for (Strip* st : {&top, &left, &right}) st->v.push_back(d / 4);
    }
    addStrip(ramps, top);
    addStrip(ramps, left);
    addStrip(ramps, right);
    // The face it is jumped off, seen from ahead.
    const RoadFrame f = path.at(to);
    const float hw = f.width * 0.5f - 0.5f;
    const Vec3 l = f.position - f.right * hw + f.up * 0.02f,
               r = f.position + f.right * hw + f.up * 0.02f;
    const Vec3 up = f.up * span.height;
    Strip end;
    end.a = {r, r + up};
    end.b = {l, l + up};
    end.v = {0, 1};
    addStrip(ramps, end);
}

}  // namespace nw
