// Each arm is cut where its edges clear the widest road of the junction at the sharpest
// angle between two of its roads; the patch is a fan from the meeting point through the
// cut rows' edge points, taken in turn round the centre.
#include "platform/world/Junctions.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/world/RoadMesh.h"

namespace nw {

namespace {

Vec3 flat(Vec3 v) {
    v.y = 0;
    return v.sqrMagnitude() > 1e-10f ? v.normalized() : Vec3{0, 0, 1};
}

float headingOf(Vec3 from, Vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z);
}

}  // namespace

bool layoutJunction(const Junction& j, const WorldData& data, const std::vector<RoadPath>& paths,
                    const std::string& world, JunctionLayout& out) {
    out = JunctionLayout{};
    out.name = j.name;
    const std::string where = world + ": junction '" + j.name + "'";
    struct Meet {
        size_t road;
        float at;
    };
    std::vector<Meet> meets;
    for (const JunctionEnd& e : j.roads) {
        size_t r = 0;
        while (r < data.roads.size() && data.roads[r].name != e.road) ++r;
        if (r >= paths.size()) {
            Log::error(where + ": road '" + e.road + "' is not in this world; left out");
            return false;
        }
        const RoadPath& p = paths[r];
        float at = e.place == JunctionEnd::Place::Start ? 0
                   : e.place == JunctionEnd::Place::End ? p.length()
                                                        : e.at;
        if (!p.closed() && at > p.length() + 0.5f) {
            Log::error(where + ": road '" + e.road + "' is " + std::to_string(int(p.length())) +
                       " m long, the place " + std::to_string(int(at)) +
                       " m is past its end; left out");
            return false;
        }
        if (p.closed()) at = std::fmod(at, p.length());
        meets.push_back({r, std::min(at, p.length())});
    }
    out.centre = paths[meets[0].road].at(meets[0].at).position;
    float widest = 0;
    for (const Meet& m : meets) {
        const RoadFrame f = paths[m.road].at(m.at);
        widest = std::max(widest, f.width * 0.5f);
        const Vec3 gap = f.position - out.centre;
        if (Vec3{gap.x, 0, gap.z}.magnitude() > f.width || std::fabs(gap.y) > 1) {
            Log::error(where + ": road '" + data.roads[m.road].name + "' is " +
                       std::to_string(int(gap.magnitude())) +
                       " m from the meeting point, not at it; left out");
            return false;
        }
    }
    // The arms, and the sharpest angle between arms of different roads.
    std::vector<Vec3> directions;
    for (const Meet& m : meets) {
        const RoadPath& p = paths[m.road];
        const Vec3 fwd = flat(p.at(m.at).forward);
        const bool atStart = !p.closed() && m.at <= 0.01f;
        const bool atEnd = !p.closed() && m.at >= p.length() - 0.01f;
        if (!atEnd) {
            out.arms.push_back({m.road, m.at, 1});
            directions.push_back(fwd);
        }
        if (!atStart) {
            out.arms.push_back({m.road, m.at, -1});
            directions.push_back(fwd * -1.0f);
        }
    }
    if (out.arms.empty()) {
        Log::error(where + ": its roads have no length there; left out");
        return false;
    }
    // Priority goes to the first road that runs on through (two arms), else the first.
    size_t major = out.arms[0].road;
    for (size_t a = 0; a + 1 < out.arms.size(); ++a)
        if (out.arms[a].road == out.arms[a + 1].road) {
            major = out.arms[a].road;
            break;
        }
    for (JunctionArm& arm : out.arms)
        if (arm.road != major) arm.paint = j.control;
    float sharpest = 1;
    for (size_t a = 0; a < out.arms.size(); ++a)
        for (size_t b = 0; b < out.arms.size(); ++b)
            if (out.arms[a].road != out.arms[b].road)
                sharpest = std::min(sharpest, cross(directions[a], directions[b]).magnitude());
    sharpest = std::max(sharpest, 0.35f);
    // An arm's edge clears a road of half width w crossing at angle a at w / sin a, plus
    // its own half width along the other road's direction.
    float reach = widest / sharpest + widest * std::sqrt(1 - sharpest * sharpest) / sharpest + 1;
    // Roads that climb or bank differently reach the patch at different heights; its open
    // sides between them must not be much steeper than the roads themselves, so the cut
    // goes further out until they are not (or, past four widths, the junction is refused).
    float steepest = 0;
    size_t steepRoad = meets[0].road;
    for (const Meet& m : meets) {
        const RoadFrame f = paths[m.road].at(m.at);
        const float grade = std::max(std::fabs(f.forward.y), std::fabs(f.right.y));
        if (grade > steepest) {
            steepest = grade;
            steepRoad = m.road;
        }
    }
    const float allowed = steepest * 1.2f + 0.02f;
    std::vector<float> meetAt;
    for (const JunctionArm& arm : out.arms) meetAt.push_back(arm.cut);
    const float longest = widest * 8 + 1;
    float worst = 0;
    for (;; reach += 1) {
        for (size_t a = 0; a < out.arms.size(); ++a) {
            JunctionArm& arm = out.arms[a];
            const RoadPath& p = paths[arm.road];
            arm.cut = meetAt[a] + static_cast<float>(arm.outward) * reach;
            if (!p.closed()) arm.cut = std::clamp(arm.cut, 0.0f, p.length());
        }
        worst = 0;
        const std::vector<RimPoint> rim = junctionRim(out, paths);
        for (size_t i = 0; i < rim.size(); ++i) {
            const RimPoint& a = rim[i];
            const RimPoint& b = rim[(i + 1) % rim.size()];
            if (a.arm == b.arm) continue;
            const float across =
                std::hypot(b.position.x - a.position.x, b.position.z - a.position.z);
            worst =
                std::max(worst, std::fabs(b.position.y - a.position.y) / std::max(across, 0.01f));
        }
        if (worst <= allowed) break;
        if (reach + 1 > longest) {
            Log::error(where + ": road '" + data.roads[steepRoad].name + "' climbs " +
                       std::to_string(static_cast<int>(std::lround(steepest * 100))) +
                       " % there and its roads cannot meet without a step (" +
                       std::to_string(static_cast<int>(std::lround(worst * 100))) +
                       " % between them); left out");
            return false;
        }
    }
    for (size_t a = 0; a < out.arms.size(); ++a) {
        const JunctionArm& arm = out.arms[a];
        out.cuts.push_back(arm.outward > 0 ? Vec2{meetAt[a], arm.cut} : Vec2{arm.cut, meetAt[a]});
        for (float side : {-1.0f, 1.0f})
            out.radius = std::max(
                out.radius, distance(roadEdge(paths[arm.road].at(arm.cut), side), out.centre));
    }
    return true;
}

std::vector<RimPoint> junctionRim(const JunctionLayout& j, const std::vector<RoadPath>& paths) {
    std::vector<RimPoint> rim;
    for (size_t a = 0; a < j.arms.size(); ++a) {
        const RoadFrame f = paths[j.arms[a].road].at(j.arms[a].cut);
        for (float side : {-1.0f, 1.0f}) rim.push_back({roadEdge(f, side), a});
    }
    std::sort(rim.begin(), rim.end(), [&](const RimPoint& x, const RimPoint& y) {
        return headingOf(j.centre, x.position) < headingOf(j.centre, y.position);
    });
    return rim;
}

float junctionHeight(const JunctionLayout& j, const std::vector<RoadPath>& paths, float x,
                     float z) {
    float sum = 0, weights = 0;
    for (const JunctionArm& arm : j.arms) {
        const RoadFrame f = paths[arm.road].at(arm.cut);
        // The plane of the cut row, carried on past it.
        const float upY = std::max(f.up.y, 0.2f);
        const float h =
            f.position.y - (f.up.x * (x - f.position.x) + f.up.z * (z - f.position.z)) / upY;
        // Across the row from edge to edge: how far (x, z) lies from it.
        const Vec3 l = roadEdge(f, -1), r = roadEdge(f, 1);
        const float dx = r.x - l.x, dz = r.z - l.z, len2 = dx * dx + dz * dz;
        const float t =
            len2 > 0 ? std::clamp(((x - l.x) * dx + (z - l.z) * dz) / len2, 0.0f, 1.0f) : 0;
        const float d2 =
            (x - l.x - dx * t) * (x - l.x - dx * t) + (z - l.z - dz * t) * (z - l.z - dz * t);
        if (d2 < 1e-8f) return h;
        sum += h / d2;
        weights += 1 / d2;
    }
    return weights > 0 ? sum / weights : j.centre.y;
}

MeshPtr junctionPatch(const JunctionLayout& j, const std::vector<RoadPath>& paths) {
    auto m = std::make_shared<Mesh>("junction");
    const std::vector<RimPoint> rim = junctionRim(j, paths);
    if (rim.size() < 3) return m;
    const float tile = 10;
    auto add = [&](Vec3 p) {
        p.y = junctionHeight(j, paths, p.x, p.z);
        m->vertices.push_back(p);
        m->normals.push_back(Vec3::up());
        m->uv.push_back({p.x / tile, p.z / tile});
    };
    // Headings grow clockwise seen from above, so centre, one, next is clockwise; so is
    // each small triangle of its rows, taken in the same order.
    const int n = static_cast<int>(rim.size()), k = kJunctionRows;
    for (int i = 0; i < n; ++i) {
        const Vec3 c = j.centre, a = rim[static_cast<size_t>(i)].position,
                   b = rim[static_cast<size_t>((i + 1) % n)].position;
        const int base = static_cast<int>(m->vertices.size());
        // Row r holds r + 1 points from c + (a - c) r / k towards b.
        auto at = [&](int r, int q) { return base + r * (r + 1) / 2 + q; };
        for (int r = 0; r <= k; ++r)
            for (int q = 0; q <= r; ++q)
                add(c + (a - c) * (static_cast<float>(r) / k) +
                    (b - a) * (static_cast<float>(q) / k));
        for (int r = 0; r < k; ++r)
            for (int q = 0; q <= r; ++q) {
                m->triangles.insert(m->triangles.end(), {at(r, q), at(r + 1, q), at(r + 1, q + 1)});
                if (q < r)
                    m->triangles.insert(m->triangles.end(),
                                        {at(r, q), at(r + 1, q + 1), at(r, q + 1)});
            }
    }
    m->recalculateBounds();
    return m;
}

}  // namespace nw
