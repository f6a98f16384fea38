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
    const float reach =
        widest / sharpest + widest * std::sqrt(1 - sharpest * sharpest) / sharpest + 1;
    for (JunctionArm& arm : out.arms) {
        const RoadPath& p = paths[arm.road];
        const float meet = arm.cut;
        float cut = meet + static_cast<float>(arm.outward) * reach;
        if (!p.closed()) cut = std::clamp(cut, 0.0f, p.length());
        arm.cut = cut;
        out.cuts.push_back(arm.outward > 0 ? Vec2{meet, cut} : Vec2{cut, meet});
        for (float side : {-1.0f, 1.0f})
            out.radius = std::max(out.radius, distance(roadEdge(p.at(cut), side), out.centre));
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

MeshPtr junctionPatch(const JunctionLayout& j, const std::vector<RoadPath>& paths) {
    auto m = std::make_shared<Mesh>("junction");
    const std::vector<RimPoint> rim = junctionRim(j, paths);
    if (rim.size() < 3) return m;
    const float tile = 10;
    auto add = [&](Vec3 p) {
        m->vertices.push_back(p);
        m->normals.push_back(Vec3::up());
        m->uv.push_back({p.x / tile, p.z / tile});
    };
    add(j.centre);
    for (const RimPoint& r : rim) add(r.position);
    // Headings grow clockwise seen from above, so centre, one, next is clockwise.
    const int n = static_cast<int>(rim.size());
    for (int i = 0; i < n; ++i)
        m->triangles.insert(m->triangles.end(), {0, 1 + i, 1 + (i + 1) % n});
    m->recalculateBounds();
    return m;
}

}  // namespace nw
