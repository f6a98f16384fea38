// Every piece is built from strips: two lines of points, row by row along the road, joined
// by quads wound as the road surface is (clockwise seen from the side that shows). The
// surface, verges, kerbs and patches all take the road's edge from roadEdge(), so where
// two pieces meet they share their points exactly.
#include "platform/world/RoadPieces.h"

#include <algorithm>
#include <cmath>

#include "platform/world/RoadMesh.h"
#include "platform/world/TerrainShape.h"

namespace nw {

namespace {

struct Strip {
    std::vector<Vec3> a, b;
    std::vector<float> v;
};

// Joins a's line to b's; shown from the side where a lies left of b with rows running
// forward: from above for a surface (a left of the road's b), from outside for a wall.
void addStrip(Mesh& m, const Strip& s, const Color* color = nullptr) {
    const int base = static_cast<int>(m.vertices.size());
    for (size_t k = 0; k < s.a.size(); ++k) {
        m.vertices.insert(m.vertices.end(), {s.a[k], s.b[k]});
        m.uv.insert(m.uv.end(), {Vec2{0, s.v[k]}, Vec2{1, s.v[k]}});
        if (color) m.colors.insert(m.colors.end(), {*color, *color});
        if (k == 0) continue;
        const int l0 = base + 2 * static_cast<int>(k - 1), r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        m.triangles.insert(m.triangles.end(), {l0, r1, r0, l0, l1, r1});
    }
}

// Right of the road, level (without its banking).
Vec3 levelRight(const RoadFrame& f) {
    Vec3 r{f.right.x, 0, f.right.z};
    return r.sqrMagnitude() > 1e-8f ? r.normalized() : Vec3{1, 0, 0};
}

// The parts of `run` inside (or outside) the spans of one kind.
std::vector<Vec2> split(Vec2 run, const std::vector<RoadSpan>& spans, SpanKind kind, bool inside) {
    std::vector<Vec2> in;
    for (const RoadSpan& s : spans)
        if (s.kind == kind && s.to > run.x && s.from < run.y)
            in.push_back({std::max(s.from, run.x), std::min(s.to, run.y)});
    std::sort(in.begin(), in.end(), [](Vec2 p, Vec2 q) { return p.x < q.x; });
    if (inside) return in;
    std::vector<Vec2> out;
    float cur = run.x;
    for (Vec2 s : in) {
        if (s.x > cur + 0.01f) out.push_back({cur, s.x});
        cur = std::max(cur, s.y);
    }
    if (run.y > cur + 0.01f) out.push_back({cur, run.y});
    return out;
}

MeshPtr mesh(const std::string& name) {
    return std::make_shared<Mesh>(name);
}

void finish(std::vector<WorldPiece>& out, const std::string& name, WorldLook look, MeshPtr m,
            bool collide, const std::string& tag) {
    if (m->triangles.empty()) return;
    m->recalculateNormals();
    m->recalculateBounds();
    out.push_back({name, look, std::move(m), collide, tag});
}

}  // namespace

std::vector<Vec2> roadRuns(const RoadPath& path, std::vector<Vec2> cuts) {
    const float len = path.length();
    std::vector<Vec2> runs;
    if (!path.closed() || cuts.empty()) {
        for (Vec2& c : cuts) c = {std::clamp(c.x, 0.0f, len), std::clamp(c.y, 0.0f, len)};
        return split(
            {0, len},
            [&] {
                std::vector<RoadSpan> s;
                for (Vec2 c : cuts) s.push_back({SpanKind::Bridge, c.x, c.y});
                return s;
            }(),
            SpanKind::Bridge, false);
    }
    for (Vec2& c : cuts) {
        const float a = c.x < 0 ? c.x + len : c.x >= len ? c.x - len : c.x;
        c = {a, a + (c.y - c.x)};
    }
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
        const float end = i + 1 < merged.size() ? merged[i + 1].x : merged[0].x + len;
        if (end > start + 0.01f) runs.push_back({start, end});
    }
    return runs;
}

std::vector<float> runRows(Vec2 run, float step) {
    const int n = std::max(1, static_cast<int>(std::ceil((run.y - run.x) / step)));
    std::vector<float> rows;
    for (int k = 0; k < n; ++k)
        rows.push_back(run.x + (run.y - run.x) * static_cast<float>(k) / static_cast<float>(n));
    rows.push_back(run.y);
    return rows;
}

float turnRate(const RoadPath& path, float d) {
    const float h = 3;
    const float a = angle(path.at(d - h).forward, path.at(d + h).forward);
    return a * kDeg2Rad / (2 * h);
}

void buildRoadPieces(const RoadPieceInput& in, WorldTheme theme, std::vector<WorldPiece>& out) {
    const RoadPath& path = in.path;
    const WorldRoad& road = in.data;
    const std::string& name = road.name;
    const std::vector<Vec2> runs = roadRuns(path, in.cuts);
    const float verge = vergeWidth(road);
    auto surface = mesh(name + "/surface"), verges = mesh(name + "/verge"),
         marks = mesh(name + "/markings"), kerbs = mesh(name + "/kerbs"),
         barriers = mesh(name + "/barriers"), deck = mesh(name + "/deck"),
         pillars = mesh(name + "/pillars"), ramps = mesh(name + "/ramps"),
         tunnel = mesh(name + "/tunnel"), roofs = mesh(name + "/tunnel-roof");
    const Color red{0.78f, 0.12f, 0.1f, 1}, white{0.93f, 0.93f, 0.9f, 1};

    for (Vec2 run : runs) {
        const std::vector<float> rows = runRows(run, 2);
        Strip s;
        for (float d : rows) {
            const RoadFrame f = path.at(d);
            s.a.push_back(roadEdge(f, -1));
            s.b.push_back(roadEdge(f, 1));
            s.v.push_back(d / std::max(f.width, 1.0f));
        }
        addStrip(*surface, s);

        // Verges from each edge out and down onto the terrain, except on bridges and in
        // tunnels.
        std::vector<Vec2> open;
        for (Vec2 notBridge : split(run, road.spans, SpanKind::Bridge, false))
            for (Vec2 o : split(notBridge, road.spans, SpanKind::Tunnel, false)) open.push_back(o);
        for (Vec2 ground : open) {
            Strip left, right;
            for (float d : runRows(ground, 2)) {
                const RoadFrame f = path.at(d);
                for (float side : {-1.0f, 1.0f}) {
                    const Vec3 edge = roadEdge(f, side);
                    Vec3 outer = edge + levelRight(f) * (side * verge);
                    outer.y = in.terrain.heightAt(outer.x, outer.z);
                    Strip& st = side < 0 ? left : right;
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
                    const float a = across * hw + (across <= -1  ? 0.3f
                                                   : across >= 1 ? -0.45f
                                                                 : -0.075f);
                    m.a.push_back(f.position + f.right * a + f.up * 0.015f);
                    m.b.push_back(f.position + f.right * (a + 0.15f) + f.up * 0.015f);
                    m.v.push_back(d);
                }
                addStrip(*marks, m);
            };
            line(rows, -1);
            line(rows, 1);
            for (int k = 1; k < road.lanes; ++k) {
                const float across =
                    -1 + 2 * static_cast<float>(k) / static_cast<float>(road.lanes);
                for (float d = run.x + 2; d + 3 <= run.y - 1; d += 9)
                    line(runRows({d, d + 3}, 1), across);
            }
        }

        if (road.kerbs) {
            for (size_t k = 1; k < rows.size(); ++k) {
                if (turnRate(path, (rows[k - 1] + rows[k]) * 0.5f) < 1 / kKerbRadius) continue;
                const Color& c = k % 2 ? red : white;
                for (float side : {-1.0f, 1.0f}) {
                    Strip top, face;
                    for (size_t r = k - 1; r <= k; ++r) {
                        const RoadFrame f = path.at(rows[r]);
                        const Vec3 edge = roadEdge(f, side);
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
                for (Vec2 b : split(run, road.spans, SpanKind::Bridge, true))
                    barrier(runRows(b, 2), side);
            }
        }

        // Bridge decks: a ledge each side, the sides and the underside, on pillars.
        for (Vec2 b : split(run, road.spans, SpanKind::Bridge, true)) {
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
                addStrip(*deck, ledge);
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
            addStrip(*deck, leftSide);
            addStrip(*deck, rightSide);
            addStrip(*deck, under);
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
                    addStrip(*pillars, st);
                }
            }
        }
    }

    // Tunnels: a floor beside the road, walls, a ceiling, the ground's roof over the cells
    // the terrain left open, and a headwall round each mouth.
    for (Vec2 run : runs)
        for (Vec2 t : split(run, road.spans, SpanKind::Tunnel, true)) {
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
                for (Strip* st : {&floorL, &floorR, &wallL, &wallR, &ceiling, &top})
                    st->v.push_back(d / 4);
            }
            for (const Strip* st : {&floorL, &floorR, &wallL, &wallR, &ceiling})
                addStrip(*tunnel, *st);
            addStrip(*roofs, top);
            // Textured as the terrain it stands in for: by where it lies, not along the road.
            const size_t roofStart = roofs->uv.size() - top.a.size() * 2;
            for (size_t k = roofStart; k < roofs->uv.size(); ++k)
                roofs->uv[k] = {roofs->vertices[k].x / kGroundTile,
                                roofs->vertices[k].z / kGroundTile};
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
                        const Vec3 low = point(f, side * r, -0.5f),
                                   high = point(f, side * r, kTunnelTop);
                        st.a.push_back(side < 0 ? low : high);
                        st.b.push_back(side < 0 ? high : low);
                        st.v.push_back(d / 4);
                    }
                    addStrip(*tunnel, st);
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
                    addStrip(*tunnel, st);
                };
                block(-r, -w, -0.5f, kTunnelTop);
                block(w, r, -0.5f, kTunnelTop);
                block(-w, w, kTunnelCeiling, kTunnelTop);
            }
        }

    // Ramps: a wedge on the surface, rising to its height at the span's end.
    for (const RoadSpan& span : road.spans) {
        if (span.kind != SpanKind::Ramp || span.height <= 0 || span.from >= path.length()) continue;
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
        addStrip(*ramps, top);
        addStrip(*ramps, left);
        addStrip(*ramps, right);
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
        addStrip(*ramps, end);
    }

    const std::string groundTag = theme == WorldTheme::Desert     ? "Sand"
                                  : theme == WorldTheme::Mountain ? "Snow"
                                                                  : "Grass";
    finish(out, name + "/surface", WorldLook::Asphalt, surface, true, "Road");
    finish(out, name + "/verge", WorldLook::Verge, verges, true, groundTag);
    finish(out, name + "/markings", WorldLook::Marking, marks, false, "Road");
    finish(out, name + "/kerbs", WorldLook::Kerb, kerbs, true, "Road");
    finish(out, name + "/barriers", WorldLook::Barrier, barriers, true, "Untagged");
    finish(out, name + "/deck", WorldLook::Concrete, deck, true, "Untagged");
    finish(out, name + "/pillars", WorldLook::Concrete, pillars, true, "Untagged");
    finish(out, name + "/ramps", WorldLook::Ramp, ramps, true, "ramp");
    finish(out, name + "/tunnel", WorldLook::Concrete, tunnel, true, "Untagged");
    finish(out, name + "/tunnel-roof", WorldLook::Ground, roofs, true, groundTag);
}

}  // namespace nw
