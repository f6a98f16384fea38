// Corners are laid out as the opponents' corner assist expects: a turn zone reaching from
// the leg in to the leg out round the corner's vertex; inside it the road is split
// lengthwise into "TurnLower" (the inside half) and "TurnUpper" (the outside), and the
// verges are named by the side of the car they lie on ("grassLower" right, "grassUpper"
// left) so the ground probe steers away from them. Checkpoints and heading-holding zones
// sit on the straights, clear of the corners' zones: leaving any volume ends the assist.
// Volumes are boxes along the world axes, as the legs are, no longer than a tile: a car
// inside a much longer volume is not reliably seen as overlapping it.
// The corner's halves and verges are collision only, a few centimetres over the
// generator's surface so that the probe finds them first; what is seen there is the
// generator's road with its kerbs.
#include "scenes/RaceTrack.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/racing/LapTriggerScript.h"
#include "game/racing/TrackInfo.h"
#include "game/racing/TurnAngleTrigger.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/world/RoadBands.h"

namespace scenes {
namespace {

using nw::GameObject;
using nw::RoadPath;
using nw::RoadStretch;
using nw::Vec3;

constexpr float kGap = 6;           // between volumes, so one is left before the next is entered
constexpr float kHoldSteer = 0.3f;  // heading-holding zones on the straights
constexpr float kCornerSteer = 2.5f;
constexpr float kRoadLift = 0.03f;  // the corners' surfaces over the generator's road
constexpr float kLineLift = 0.02f;  // the start line, drawn over the road's markings
constexpr float kRail = 0.8f;       // barrier height: above the probes, below a car's roof
constexpr float kTile = 50;         // longest piece of surface and longest volume
constexpr float kLinePoint = 5;

float headingOf(Vec3 d) {
    float h = std::round(std::atan2(d.x, d.z) * nw::kRad2Deg);
    if (h < 0) h += 360;
    return h >= 360 ? h - 360 : h;
}

// The distance along `path` nearest to `p`, looked for between `from` and `to`.
float nearestDistance(const RoadPath& path, Vec3 p, float from, float to) {
    float best = from, bestSq = 1e30f;
    for (float d = from; d <= to; d += 0.5f) {
        Vec3 q = path.at(d).position - p;
        float sq = q.x * q.x + q.z * q.z;
        if (sq < bestSq) {
            bestSq = sq;
            best = d;
        }
    }
    return best;
}

struct Zone {
    float from, to;
    const CircuitCorner* corner;  // none for a checkpoint
};

struct Builder {
    nw::Scene& s;
    props::Kit& kit;
    GameObject& root;
    const Circuit& c;
    const RoadPath& path;

    float half() const { return c.width / 2; }
    float band() const { return c.width / 2 + c.verge; }
    float railAt() const { return band() + 0.5f; }

    // The box round the road and its verges over a span, from 3 m under the surface to 9 m
    // over it.
    nw::Bounds spanBox(RoadStretch span) const {
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (float d = span.from;; d += 1) {
            d = std::min(d, span.to);
            for (float o : {-band(), 0.0f, band()}) {
                Vec3 p = path.place(d, o);
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
            if (d >= span.to) break;
        }
        nw::Bounds b;
        b.center = Vec3{(lo.x + hi.x) / 2, (lo.y - 3 + hi.y + 9) / 2, (lo.z + hi.z) / 2};
        b.size = Vec3{hi.x - lo.x, hi.y - lo.y + 12, hi.z - lo.z};
        return b;
    }
    GameObject& volume(const std::string& name, RoadStretch span) {
        nw::Bounds b = spanBox(span);
        GameObject& o = s.create(name, &root);
        o.transform().setPosition(b.center);
        auto& box = o.addComponent<nw::BoxCollider>();
        box.size = b.size;
        box.isTrigger = true;
        return o;
    }
    // A piece of surface or wall, in tiles, drawn when it has a material and solid or not.
    template <class MakeMesh>
    void tiles(const std::string& name, const std::string& tag, RoadStretch span,
               const nw::MaterialPtr& mat, MakeMesh make, bool solid = true) {
        const float len = span.to - span.from;
        if (len <= 0.01f) return;
        const int n = std::max(1, static_cast<int>(std::ceil(len / kTile)));
        for (int i = 0; i < n; ++i) {
            RoadStretch piece{span.from + len * static_cast<float>(i) / static_cast<float>(n),
                              span.from + len * static_cast<float>(i + 1) / static_cast<float>(n)};
            nw::MeshPtr mesh = make(piece);
            GameObject& o = s.create(name, &root);
            o.setTag(tag);
            if (mat) o.addComponent<nw::MeshRenderer>(mesh, mat);
            if (!solid) continue;
            auto& col = o.addComponent<nw::MeshCollider>();
            col.vertices = mesh->vertices;
            col.triangles = mesh->triangles;
        }
    }
    // A surface the probes and wheels find and nobody sees.
    void ribbon(const std::string& name, const std::string& tag, RoadStretch span, float left,
                float right) {
        tiles(name, tag, span, nullptr,
              [&](RoadStretch p) { return nw::roadRibbon(path, p, left, right, kRoadLift); });
    }

    std::vector<Zone> cornerZones() const {
        std::vector<Zone> zones;
        for (const CornerSpan& span : cornerSpans(c, path))
            zones.push_back({span.from, span.to, &c.corners[span.corner]});
        return zones;
    }

    void corner(const Zone& z, int id) {
        const CircuitCorner& k = *z.corner;
        GameObject& zone = volume("turnZone" + std::to_string(id), {z.from, z.to});
        auto& turn = zone.addComponent<game::TurnAngleTrigger>();
        turn.targetAngle = k.heading;
        turn.isLeft = k.left;
        turn.steerAmount = k.left ? -kCornerSteer : kCornerSteer;
        // The inside half is on the right of a right turn.
        const float in0 = k.left ? -half() : 0, in1 = k.left ? 0 : half();
        const float out0 = k.left ? 0 : -half(), out1 = k.left ? half() : 0;
        const std::string n = std::to_string(id);
        ribbon("turnLower" + n, "TurnLower", {z.from, z.to}, in0, in1);
        ribbon("turnUpper" + n, "TurnUpper", {z.from, z.to}, out0, out1);
        // The verges out to the barrier, named by the side of the car they lie on.
        const float rail = railAt() + 0.2f;
        ribbon("grassUpper", "Grass", {z.from, z.to}, -rail, -half());
        ribbon("grassLower", "Grass", {z.from, z.to}, half(), rail);
    }

    // A "turn" to the heading the car already has, so any drift is steered or snapped back.
    // It turns the way the corner before it did: a car still turning as it leaves a corner,
    // or turned too far, is then snapped back to the heading at once.
    void holdZones(const std::string& name, RoadStretch span, bool left) {
        const float len = span.to - span.from;
        if (len < 1) return;
        const int pieces = std::max(1, static_cast<int>(std::ceil((len + kGap) / (kTile + kGap))));
        const float piece =
            (len - kGap * static_cast<float>(pieces - 1)) / static_cast<float>(pieces);
        for (int i = 0; i < pieces; ++i) {
            const float a = span.from + (piece + kGap) * static_cast<float>(i);
            GameObject& zone = volume(name, {a, a + piece});
            auto& hold = zone.addComponent<game::TurnAngleTrigger>();
            hold.targetAngle = headingOf(path.at(a + piece / 2).forward);
            hold.isLeft = left;
            hold.steerAmount = left ? -kHoldSteer : kHoldSteer;
        }
    }
};

}  // namespace

std::vector<CornerSpan> cornerSpans(const Circuit& c, const RoadPath& path) {
    std::vector<CornerSpan> spans;
    const float lap = path.length();
    for (size_t i = 0; i < c.corners.size(); ++i) {
        const CircuitCorner& k = c.corners[i];
        const float mid = path.distanceOf(k.arcMiddle);
        const float look = k.reachIn + k.reachOut + c.width;
        CornerSpan z;
        z.from = nearestDistance(path, k.vertex - k.in * k.reachIn, mid - look, mid);
        z.to = nearestDistance(path, k.vertex + k.out * k.reachOut, mid, mid + look);
        z.corner = i;
        if (z.from < 0) {
            z.from += lap;
            z.to += lap;
        }
        spans.push_back(z);
    }
    std::sort(spans.begin(), spans.end(),
              [](const CornerSpan& x, const CornerSpan& y) { return x.from < y.from; });
    return spans;
}

std::vector<props::Pose> gridSlots(const Circuit& c, const RoadPath& path) {
    std::vector<props::Pose> grid;
    const float line = c.checkpoints.front();
    for (const CircuitSlot& slot : c.grid) {
        const float d = line - slot.behind;
        grid.push_back({path.place(d, slot.lane, kRoadLift), path.headingAt(d)});
    }
    return grid;
}

RaceTrack buildRaceTrack(nw::Scene& s, props::Kit& kit, const Circuit* circuit,
                         GameObject* parent) {
    GameObject& root = s.create("raceTrack", parent);
    RaceTrack out;
    out.root = &root;
    GameObject& holder = s.create("trackInfo", &root);
    auto& info = holder.addComponent<game::TrackInfo>();
    GameObject& points = s.create("checkPoints", &holder);
    info.checkPoints = points.transform();
    out.info = &info;
    if (!circuit) return out;

    const Circuit& c = *circuit;
    out.path.emplace(c.road);
    const RoadPath& path = *out.path;
    const float lap = path.length();
    Builder b{s, kit, root, c, path};

    // The corners' zones and surfaces; the straights are the generator's road as it is.
    std::vector<Zone> zones = b.cornerZones();
    for (size_t i = 0; i < zones.size(); ++i) b.corner(zones[i], static_cast<int>(i));

    // Along the straights the verges read as road to the probe (paved run-off), which it
    // leaves alone: a car steered off a verge there would find nothing to snap it back to
    // its heading.
    for (size_t i = 0; i < zones.size(); ++i) {
        RoadStretch straight{zones[i].to, zones[(i + 1) % zones.size()].from};
        if (straight.to < straight.from) straight.to += lap;
        const float rail = b.railAt() + 0.2f;
        b.ribbon("runoff", "Road", straight, -rail, -b.half());
        b.ribbon("runoff", "Road", straight, b.half(), rail);
    }

    // A barrier all round beyond the verges, where a car the grass has not turned back
    // meets it (the generator's barriers stand at the road's edge).
    auto railMat = kit.paint("raceRail", {0.85f, 0.85f, 0.85f, 1});
    for (float side : {-1.0f, 1.0f})
        b.tiles("rail", "Untagged", {0, lap}, railMat, [&](RoadStretch p) {
            return nw::roadWall(path, p, side * b.railAt(), kRail, 0.4f);
        });

    // The lap checkpoints, the first on the start line.
    std::vector<GameObject*> cps;
    std::vector<Zone> taken = zones;
    for (size_t i = 0; i < c.checkpoints.size(); ++i) {
        const float d = std::fmod(c.checkpoints[i], lap);
        for (const Zone& z : zones)
            if ((d > z.from - kGap && d < z.to + kGap) ||
                (d + lap > z.from - kGap && d + lap < z.to + kGap))
                nw::Log::error("circuits/" + c.name + ".json: checkpoint " + std::to_string(i) +
                               " lies in a corner's turn zone; opponents lose the assist there");
        GameObject& cp = b.volume("lapCheckPoint" + std::to_string(i), {d - 1, d + 1});
        cp.transform().setParent(&points.transform(), true);
        cp.setTag("LapCheckPoint");
        cp.addComponent<game::LapTriggerScript>();
        cps.push_back(&cp);
        taken.push_back({d - 1, d + 1, nullptr});
    }
    for (size_t i = 0; i < cps.size(); ++i)
        cps[i]->getComponent<game::LapTriggerScript>()->nextTrigger = *cps[(i + 1) % cps.size()];
    const float start = c.checkpoints.front();
    auto lineMat = kit.paint("raceStartLine", {0.95f, 0.95f, 0.95f, 1});
    b.tiles(
        "startLine", "Road", {start - 0.5f, start + 0.5f}, lineMat,
        [&](RoadStretch p) { return nw::roadRibbon(path, p, -b.half(), b.half(), kLineLift, 1); },
        false);

    // Heading-holding zones in the free stretches between the corners and checkpoints.
    std::sort(taken.begin(), taken.end(),
              [](const Zone& x, const Zone& y) { return x.from < y.from; });
    for (size_t i = 0; i < taken.size(); ++i) {
        float from = taken[i].to + kGap, to = taken[(i + 1) % taken.size()].from - kGap;
        if (i + 1 == taken.size()) to += lap;
        // The corner this stretch follows: the last one whose zone starts before it.
        const Zone* before = zones.empty() ? nullptr : &zones.back();
        for (const Zone& z : zones)
            if (z.from <= std::fmod(from, lap)) before = &z;
        const bool left = before && before->corner->left;
        b.holdZones("holdZone" + std::to_string(i), {from, to}, left);
    }

    // Hurdles, tagged by the side of the road they stand on.
    auto hurdleMat = kit.paint("raceHurdle", {0.9f, 0.45f, 0.1f, 1});
    for (const CircuitHurdle& h : c.hurdles) {
        const std::string tag = h.left ? "LeftHurdle" : "RightHurdle";
        GameObject& o = s.create(tag, &root);
        o.setTag(tag);
        o.transform().setPositionAndRotation(
            path.place(h.at, (h.left ? -1.0f : 1.0f) * (b.half() - 1), 0.6f),
            nw::Quat::euler(0, path.headingAt(h.at), 0));
        o.transform().setLocalScale({2, 1.2f, 1});
        o.addComponent<nw::MeshRenderer>(nw::primitives::box(), hurdleMat);
        o.addComponent<nw::BoxCollider>();
    }

    out.grid = gridSlots(c, path);
    for (float d = 0; d < lap; d += kLinePoint) out.line.push_back(path.place(d, 0, kRoadLift));
    return out;
}

}  // namespace scenes
