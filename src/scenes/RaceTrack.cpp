// Corners are laid out from the centre line: the turn zone is a square round the corner
// vertex reaching kLeg metres along both legs; inside it the road is split lengthwise
// into "TurnLower" (the inside half) and "TurnUpper" (the outside), and the verges are
// named by the side of the car they lie on ("grassLower" right, "grassUpper" left) so the
// ground probe steers away from them. Checkpoints sit on straights, clear of the zones:
// leaving any volume ends the assist.
#include "scenes/RaceTrack.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/racing/LapTriggerScript.h"
#include "game/racing/TrackInfo.h"
#include "game/racing/TurnAngleTrigger.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace scenes {
namespace {

using nw::GameObject;
using nw::Vec3;

constexpr float kWidth = 20;  // road
constexpr float kVerge = 6;
constexpr float kLeg = 24;          // turn zone reach along each leg beyond the corner square
constexpr float kGap = 6;           // between volumes, so one is left before the next is entered
constexpr float kHoldSteer = 0.3f;  // heading-holding zones on the straights
constexpr float kTop = 0.06f;
constexpr float kRail = 0.8f;  // barrier height: above the probes, below a car's roof
constexpr float kTile = 50;    // longest slab: long boxes make ray casts inexact

// The circuit's corners in driving order, from the start corner; headings leave them.
const Vec3 kCorners[] = {{0, 0, 0},      {0, 0, 200},    {300, 0, 200},
                         {300, 0, -100}, {150, 0, -100}, {150, 0, 0}};
constexpr int kCornerCount = 6;

Vec3 rightOf(Vec3 d) {
    return {d.z, 0, -d.x};
}
// Everything on the track runs along the axes: boxes are sized along the world axes, not
// turned, which keeps trigger overlaps exact for cars inside a long volume.
Vec3 alongAxes(Vec3 dir, Vec3 size) {
    return std::fabs(dir.x) > std::fabs(dir.z) ? Vec3{size.z, size.y, size.x} : size;
}
float headingOf(Vec3 d) {
    float h = std::atan2(d.x, d.z) * 180.0f / nw::kPi;
    return h < 0 ? h + 360 : h;
}

struct Builder {
    nw::Scene& s;
    props::Kit& kit;
    GameObject& root;
    Vec3 origin;
    int n = 0;

    // A flat slab from a to b (along one axis), `width` across, tiled.
    void slab(const std::string& name, const std::string& tag, Vec3 a, Vec3 b, float width,
              nw::Color c, float top = kTop) {
        Vec3 d = b - a;
        float len = d.magnitude();
        if (len < 0.01f) return;
        Vec3 dir = d / len;
        int tiles = std::max(1, static_cast<int>(std::ceil(len / kTile)));
        float piece = len / static_cast<float>(tiles);
        auto mat = kit.paint("race" + tag + name, c);
        for (int i = 0; i < tiles; ++i) {
            Vec3 mid = a + dir * (piece * (static_cast<float>(i) + 0.5f));
            GameObject& o = s.create(name, &root);
            o.setTag(tag);
            o.transform().setPosition(origin + mid + Vec3{0, top / 2, 0});
            o.transform().setLocalScale(alongAxes(dir, {width, top, piece}));
            o.addComponent<nw::MeshRenderer>(nw::primitives::box(), mat);
            o.addComponent<nw::BoxCollider>();
        }
    }
    // A low barrier at probe height: the side probes keep cars off it, the forward probe
    // brakes for it.
    void rail(Vec3 a, Vec3 b) {
        Vec3 d = b - a;
        float len = d.magnitude();
        if (len < 0.01f) return;
        GameObject& o = s.create("rail", &root);
        o.transform().setPosition(origin + (a + b) * 0.5f + Vec3{0, kRail / 2, 0});
        o.transform().setLocalScale(alongAxes(d / len, {0.4f, kRail, len}));
        o.addComponent<nw::MeshRenderer>(nw::primitives::box(),
                                         kit.paint("raceRail", {0.85f, 0.85f, 0.85f, 1}));
        o.addComponent<nw::BoxCollider>();
    }
    // A trigger volume; `size` is across, up and along `dir`.
    GameObject& volume(const std::string& name, Vec3 at, Vec3 dir, Vec3 size) {
        GameObject& o = s.create(name, &root);
        o.transform().setPosition(origin + at + Vec3{0, size.y / 2 - 3, 0});
        auto& c = o.addComponent<nw::BoxCollider>();
        c.size = alongAxes(dir, size);
        c.isTrigger = true;
        return o;
    }

    void corner(int i) {
        Vec3 p = kCorners[i], prev = kCorners[(i + kCornerCount - 1) % kCornerCount];
        Vec3 next = kCorners[(i + 1) % kCornerCount];
        Vec3 din = (p - prev).normalized(), dout = (next - p).normalized();
        bool right = std::fabs(headingOf(dout) - headingOf(din) - 90) < 1 ||
                     std::fabs(headingOf(dout) - headingOf(din) + 270) < 1;
        // The inside of the bend, across each leg.
        Vec3 inIn = right ? rightOf(din) : -rightOf(din);
        Vec3 inOut = right ? rightOf(dout) : -rightOf(dout);
        const float h = kWidth / 2, q = kWidth / 4;
        const nw::Color lower{0.22f, 0.22f, 0.24f, 1}, upper{0.28f, 0.26f, 0.26f, 1};
        const nw::Color grass{0.25f, 0.55f, 0.2f, 1};
        std::string id = std::to_string(i);
        // Legs, split into halves.
        slab("turnIn" + id, "TurnLower", p - din * (h + kLeg) + inIn * q, p - din * h + inIn * q, h,
             lower);
        slab("turnIn" + id, "TurnUpper", p - din * (h + kLeg) - inIn * q, p - din * h - inIn * q, h,
             upper);
        slab("turnOut" + id, "TurnLower", p + dout * h + inOut * q,
             p + dout * (h + kLeg) + inOut * q, h, lower);
        slab("turnOut" + id, "TurnUpper", p + dout * h - inOut * q,
             p + dout * (h + kLeg) - inOut * q, h, upper);
        // The corner square: its inside quarter is the lower road, the rest the upper.
        for (float a : {-1.0f, 1.0f})
            for (float b : {-1.0f, 1.0f}) {
                Vec3 c = p + inIn * (q * a) + inOut * (q * b);
                bool inside = a > 0 && b > 0;
                slab("turnCorner" + id, inside ? "TurnLower" : "TurnUpper", c - din * (h / 2),
                     c + din * (h / 2), h, inside ? lower : upper);
            }
        // Verges: named by the car's side they lie on.
        bool insideOnRight = right;
        const char* insideName = insideOnRight ? "grassLower" : "grassUpper";
        const char* outsideName = insideOnRight ? "grassUpper" : "grassLower";
        float vm = h + kVerge / 2;
        slab(outsideName, "Grass", p - din * (h + kLeg) - inIn * vm,
             p + din * (h + kVerge) - inIn * vm, kVerge, grass);
        slab(outsideName, "Grass", p - dout * h - inOut * vm, p + dout * (h + kLeg) - inOut * vm,
             kVerge, grass);
        slab(insideName, "Grass", p - din * (h + kLeg) + inIn * vm, p - din * h + inIn * vm, kVerge,
             grass);
        slab(insideName, "Grass", p + dout * h + inOut * vm, p + dout * (h + kLeg) + inOut * vm,
             kVerge, grass);
        // Barriers beyond the verges, round the outside and along the inside legs.
        float rm = h + kVerge + 0.5f;
        rail(p - din * (h + kLeg) - inIn * rm, p + din * rm - inIn * rm);
        rail(p + din * rm - inIn * rm, p + din * rm + dout * (h + kLeg));
        rail(p - din * (h + kLeg) + inIn * rm, p - din * rm + inIn * rm);
        rail(p - din * rm + inIn * rm, p + dout * (h + kLeg) + inOut * rm);
        // The turn zone.
        float side = kWidth + 2 * kLeg;
        GameObject& zone = volume("turnZone" + id, p, din, {side, 12, side});
        auto& turn = zone.addComponent<game::TurnAngleTrigger>();
        turn.targetAngle = std::round(headingOf(dout));
        if (turn.targetAngle >= 360) turn.targetAngle = 0;
        turn.isLeft = !right;
        turn.steerAmount = right ? 2.5f : -2.5f;
    }

    // A heading-holding zone: a "turn" to the heading the car already has, so any drift
    // is steered or snapped back to it.
    void holdZone(const std::string& name, Vec3 from, Vec3 to) {
        Vec3 d = to - from;
        float len = d.magnitude();
        if (len < 1) return;
        Vec3 dir = d / len;
        // Pieces of at most kTile with gaps between them: a car wholly inside a much
        // longer volume is not reliably seen as overlapping it.
        int pieces = std::max(1, static_cast<int>(std::ceil((len + kGap) / (kTile + kGap))));
        float piece = (len - kGap * static_cast<float>(pieces - 1)) / static_cast<float>(pieces);
        for (int i = 0; i < pieces; ++i) {
            Vec3 a = from + dir * ((piece + kGap) * static_cast<float>(i));
            GameObject& zone =
                volume(name, a + dir * (piece / 2), dir, {kWidth + 2 * kVerge, 12, piece});
            auto& hold = zone.addComponent<game::TurnAngleTrigger>();
            hold.targetAngle = std::round(headingOf(dir));
            if (hold.targetAngle >= 360) hold.targetAngle = 0;
            hold.steerAmount = kHoldSteer;
        }
    }

    void straight(int i) {
        Vec3 a = kCorners[i], b = kCorners[(i + 1) % kCornerCount];
        Vec3 d = (b - a).normalized();
        float skip = kWidth / 2 + kLeg;
        slab("road" + std::to_string(i), "Road", a + d * skip, b - d * skip, kWidth,
             {0.2f, 0.2f, 0.22f, 1});
        float rm = kWidth / 2 + 0.5f;
        rail(a + d * skip + rightOf(d) * rm, b - d * skip + rightOf(d) * rm);
        rail(a + d * skip - rightOf(d) * rm, b - d * skip - rightOf(d) * rm);
    }
};

}  // namespace

std::vector<props::Pose> raceGridSlots(Vec3 origin) {
    // Two by two behind the start checkpoint, facing it.
    std::vector<props::Pose> grid;
    for (int row = 0; row < 2; ++row)
        for (float x : {-4.0f, 4.0f})
            grid.push_back({origin + Vec3{x, kTop, 55 - 10.0f * static_cast<float>(row)}, 0});
    return grid;
}

std::vector<Vec3> raceLine(Vec3 origin) {
    std::vector<Vec3> line;
    for (const Vec3& c : kCorners) line.push_back(origin + c);
    return line;
}

RaceTrack buildRaceTrack(nw::Scene& s, props::Kit& kit, Vec3 origin, GameObject* parent) {
    GameObject& root = s.create("raceTrack", parent);
    Builder b{s, kit, root, origin};
    for (int i = 0; i < kCornerCount; ++i) {
        b.corner(i);
        b.straight(i);
    }

    RaceTrack out;
    out.root = &root;
    GameObject& holder = s.create("trackInfo", &root);
    auto& info = holder.addComponent<game::TrackInfo>();
    GameObject& points = s.create("checkPoints", &holder);
    info.checkPoints = points.transform();
    out.info = &info;

    // One checkpoint per straight; the start checkpoint ahead of the grid.
    const Vec3 at[] = {{0, 0, 75},     {150, 0, 200}, {300, 0, 50},
                       {225, 0, -100}, {150, 0, -50}, {75, 0, 0}};
    std::vector<GameObject*> cps;
    for (int i = 0; i < kCornerCount; ++i) {
        Vec3 d = (kCorners[(i + 1) % kCornerCount] - kCorners[i]).normalized();
        GameObject& cp =
            b.volume("lapCheckPoint" + std::to_string(i), at[i], d, {kWidth + 2 * kVerge, 12, 2});
        cp.transform().setParent(&points.transform(), true);
        cp.setTag("LapCheckPoint");
        cp.addComponent<game::LapTriggerScript>();
        cps.push_back(&cp);
        // Heading-holding zones either side of the checkpoint, clear of it and the corners.
        float skip = kWidth / 2 + kLeg + kGap;
        std::string id = std::to_string(i);
        b.holdZone("holdZone" + id + "a", kCorners[i] + d * skip, at[i] - d * (1 + kGap));
        b.holdZone("holdZone" + id + "b", at[i] + d * (1 + kGap),
                   kCorners[(i + 1) % kCornerCount] - d * skip);
    }
    for (size_t i = 0; i < cps.size(); ++i)
        cps[i]->getComponent<game::LapTriggerScript>()->nextTrigger = *cps[(i + 1) % cps.size()];
    b.slab("startLine", "Road", at[0] - Vec3{0, 0, 0.5f}, at[0] + Vec3{0, 0, 0.5f}, kWidth,
           {0.95f, 0.95f, 0.95f, 1}, kTop + 0.01f);

    // Hurdles on both sides of the long straights, tagged by the side they stand on.
    auto hurdle = [&](const std::string& tag, Vec3 pos, Vec3 d) {
        bool leftSide = tag == "LeftHurdle";
        Vec3 side = rightOf(d) * ((leftSide ? -1.0f : 1.0f) * (kWidth / 2 - 1));
        GameObject& o = s.create(tag, &root);
        o.setTag(tag);
        o.transform().setPosition(origin + pos + side + Vec3{0, 0.6f, 0});
        o.transform().setLocalScale(alongAxes(d, {2, 1.2f, 1}));
        o.addComponent<nw::MeshRenderer>(nw::primitives::box(),
                                         kit.paint("raceHurdle", {0.9f, 0.45f, 0.1f, 1}));
        o.addComponent<nw::BoxCollider>();
    };
    hurdle("LeftHurdle", {90, 0, 200}, {1, 0, 0});
    hurdle("RightHurdle", {220, 0, 200}, {1, 0, 0});
    hurdle("RightHurdle", {300, 0, 120}, {0, 0, -1});
    hurdle("LeftHurdle", {300, 0, -20}, {0, 0, -1});

    out.grid = raceGridSlots(origin);
    return out;
}

}  // namespace scenes
