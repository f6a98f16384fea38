// Corners are rounded here, before the road is splined: an arc of control points every
// 10 degrees between the two tangent points, and a lead point a little way along each leg,
// so the spline leaves a corner straight along the axis it runs on.
#include "scenes/CircuitData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/DataFields.h"
#include "platform/data/JsonText.h"
#include "platform/system/FileIo.h"

namespace scenes {

namespace {

namespace d = nw::data;
using nw::Vec3;

// Turns a circuit's JSON text into a closed list of road control points plus the corners,
// checkpoints, hurdles and grid slots that go with it. Loading checks the name, reads the file
// under a size limit and passes the text to the parser. The parser gathers the usable road points,
// measures the legs between them, rounds the corners in road order and then shares each leg
// between the corners at its ends. Bad text, too few points, too long a lap or no checkpoint gives
// no circuit; lesser faults are logged and the build goes on.
constexpr d::Range kWorld{-1000, 1000};
constexpr float kArcStep = 10;     // degrees between an arc's control points
constexpr float kLead = 2;         // metres of leg kept straight beyond a tangent point
constexpr float kZoneGap = 6;      // metres between two corners' turn zones on one leg
constexpr float kAxisSlack = 0.5;  // metres a leg may stray off its axis
// Bounds that keep a hostile file from building for ever: a track is built in pieces
// along its whole lap.
constexpr size_t kMostPoints = 256;
constexpr float kLongestLap = 20000;  // metres

struct PlanPoint {
    nw::RoadPoint p;
    float radius = 0;
};

Vec3 level(Vec3 v) {
    return {v.x, 0, v.z};
}

// Whole degrees from 0 to 359, clockwise from +z: a direction along -x gives -90, then 270. The
// last test is needed because rounding can reach 360, as -0.3 becomes 359.7, then 360, then 0.
float headingOf(Vec3 dir) {
    float h = std::atan2(dir.x, dir.z) * nw::kRad2Deg;
    h = std::round(h < 0 ? h + 360 : h);
    return h >= 360 ? h - 360 : h;
}

// Letting through no dots or slashes keeps the name a single file name inside the circuits folder.
// The cast matters because isalnum is undefined for negative char values.
bool plainName(const std::string& n) {
    return !n.empty() && n.size() <= 64 && std::all_of(n.begin(), n.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// Distances along the road, checked against the road's own length once it is known.
void readDistances(const d::json& list, std::vector<float>& out, const std::string& where,
                   d::Issues& issues) {
    for (size_t i = 0; i < list.size(); ++i) {
        const d::json& v = list[i];
        // Checked as a double before narrowing to float. Accepted values keep the file's order and
        // any duplicates.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 ||
            v.get<double>() > 20000) {
            issues.report(where + " " + std::to_string(i) +
                          " is not a distance from 0 to 20000 m; skipped");
            continue;
        }
        out.push_back(v.get<float>());
    }
}

}  // namespace

std::optional<Circuit> readCircuit(std::string_view text, const std::string& name) {
    const std::string file = "circuits/" + name + ".json";
    d::Issues issues;
    issues.log = [](const std::string& line) { nw::Log::error(line); };
    d::json j;
    std::string why;
    if (!nw::parseJson(text, j, &why) || !j.is_object()) {
        // An empty reason means the text parsed but its top level is not an object.
        issues.report(file + " is " + (why.empty() ? "not a JSON object" : why) +
                      "; the circuit is not built");
        return std::nullopt;
    }
    Circuit c;
    c.name = name;
    c.title = name;
    d::readText(j, "title", c.title, 64, file, issues);
    // Width must be read before the road and the grid: each road point copies it, and it sets the
    // range for grid lanes.
    d::readNumber(j, "width", c.width, {6, 40}, file, issues);
    d::readNumber(j, "verge", c.verge, {1, 20}, file, issues);
    d::readNumber(j, "reach", c.reach, {0, 60}, file, issues);

    std::vector<PlanPoint> plan;
    const d::json* road = d::member(j, "road");
    if (road && road->is_array() && road->size() > kMostPoints)
        issues.report(file + ": " + std::to_string(road->size()) + " road points; the first " +
                      std::to_string(kMostPoints) + " used");
    if (road && road->is_array())
        for (size_t i = 0; i < road->size() && i < kMostPoints; ++i) {
            const d::json& e = (*road)[i];
            const std::string where = file + ": road point " + std::to_string(i);
            PlanPoint pt;
            pt.p.width = c.width;
            // Takes readVec3's own complaint apart from the main list, so a bad position is logged
            // once, by the message below.
            d::Issues quiet;
            if (!e.is_object() || !d::readVec3(e, "at", pt.p.position, kWorld, where, quiet)) {
                issues.report(where +
                              ": field 'at' is not three numbers from -1000 to 1000; "
                              "the point skipped");
                continue;
            }
            d::readNumber(e, "radius", pt.radius, {0, 200}, where, issues);
            d::readNumber(e, "bank", pt.p.bank, {-30, 30}, where, issues);
            plan.push_back(pt);
        }
    if (plan.size() < 3) {
        issues.report(file + ": " + std::to_string(plan.size()) +
                      " usable road points; a circuit needs 3; the circuit is not built");
        return std::nullopt;
    }

    // The legs, and the corners where they turn.
    const size_t n = plan.size();
    // The horizontal vector from point i to the next one, wrapping at the end: with four points,
    // leg 3 runs back to point 0. Height is dropped so slopes affect neither lengths nor turn
    // angles.
    auto legFrom = [&](size_t i) {
        return level(plan[(i + 1) % n].p.position - plan[i].p.position);
    };
    // Measured along the unrounded legs; an arc is shorter than the two tangents it replaces, so
    // rounding does not lengthen the lap.
    float perimeter = 0;
    for (size_t i = 0; i < n; ++i) perimeter += legFrom(i).magnitude();
    if (perimeter > kLongestLap) {
        issues.report(file + ": a lap of " + d::show(perimeter) + " m, longer than " +
                      d::show(kLongestLap) + " m; the circuit is not built");
        return std::nullopt;
    }
    for (size_t i = 0; i < n; ++i) {
        Vec3 leg = legFrom(i);
        // The smaller component is how far the leg strays from its nearer axis: (100, 0, 0.3)
        // passes, (100, 0, 5) is reported. The road is built either way.
        if (std::min(std::fabs(leg.x), std::fabs(leg.z)) > kAxisSlack)
            issues.report(file + ": the leg from road point " + std::to_string(i) +
                          " does not run along an axis; the opponents cannot hold it");
    }
    c.road.closed = true;
    for (size_t i = 0; i < n; ++i) {
        const PlanPoint& pt = plan[i];
        Vec3 in = legFrom((i + n - 1) % n), out = legFrom(i);
        const float lenIn = in.magnitude(), lenOut = out.magnitude();
        if (lenIn < 0.01f || lenOut < 0.01f) continue;  // a repeated point
        in = in / lenIn;
        out = out / lenOut;
        const float turn = nw::signedAngle(in, out, Vec3::up());  // positive: a right turn
        if (std::fabs(turn) < 1) {                                // straight on: a plain point
            c.road.points.push_back(pt.p);
            continue;
        }
        if (std::fabs(std::fabs(turn) - 90) > 1)
            issues.report(file + ": road point " + std::to_string(i) + " turns " +
                          d::show(std::fabs(turn)) +
                          " degrees; the opponents' corner assist turns right angles");
        // Tangent points of the arc; it may use at most half of each leg.
        const float half = std::fabs(turn) * nw::kDeg2Rad / 2;
        float tangent = pt.radius * std::tan(half);
        // Stopping 2 m short of the leg's middle leaves room for the lead point, so on legs of at
        // least 4 m the points of neighbouring corners stay in order. A shorter leg makes this
        // negative, and the next line turns it into a sharp corner.
        tangent = std::min({tangent, lenIn / 2 - kLead, lenOut / 2 - kLead});
        tangent = std::max(tangent, 0.0f);
        // Worked back from the capped tangent so the arc still meets both legs. For a right angle
        // with radius 20 and a 30 m leg, the tangent is cut from 20 to 13, and the radius becomes
        // 13.
        const float radius = tangent / std::max(std::tan(half), 1e-3f);
        const Vec3 vertex = pt.p.position;
        CircuitCorner corner;
        corner.vertex = vertex;
        corner.in = in;
        corner.out = out;
        corner.heading = headingOf(out);
        corner.left = turn < 0;
        auto add = [&](Vec3 at) {
            // Copying the plan point gives every point of the corner its width and bank; the
            // offsets are horizontal, so the height is the vertex's too.
            nw::RoadPoint rp = pt.p;
            rp.position = at;
            c.road.points.push_back(rp);
        };
        if (tangent <= 0.01f) {  // a sharp corner: straight up to it and away
            add(vertex - in * kLead);
            // Taken before the add, so it is the index of the vertex about to be appended.
            corner.arcMiddle = c.road.points.size();
            add(vertex);
            add(vertex + out * kLead);
        } else {
            const Vec3 a = vertex - in * tangent;
            // The arc's centre lies across the leg in, on the side it turns to.
            const Vec3 across =
                corner.left ? -nw::cross(Vec3::up(), in) : nw::cross(Vec3::up(), in);
            // Heading +z into a right turn at (0, 0, 100) with tangent and radius 20, the arc
            // starts at (0, 0, 80), its centre is (20, 0, 80), and it ends at (20, 0, 100), on the
            // leg out.
            const Vec3 centre = a + across.normalized() * radius;
            add(a - in * kLead);
            // A 45 degree turn gives 5 steps of 9 degrees, so 6 points with both tangent points
            // included. At least 2 steps are needed for the middle point to be neither end.
            const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(turn) / kArcStep)));
            for (int k = 0; k <= steps; ++k) {
                const float ang = turn * static_cast<float>(k) / static_cast<float>(steps);
                const Vec3 from = nw::Quat::euler(0, ang, 0) * (a - centre);
                if (k == steps / 2) corner.arcMiddle = c.road.points.size();
                add(centre + from);
            }
            add(vertex + out * tangent + out * kLead);
        }
        c.corners.push_back(corner);
    }
    // How far each turn zone may reach along its legs without meeting the next one's.
    for (size_t k = 0; k < c.corners.size(); ++k) {
        // With no corners the loop never runs, so the modulo below cannot divide by zero.
        CircuitCorner& a = c.corners[k];
        const CircuitCorner& b = c.corners[(k + 1) % c.corners.size()];
        const float leg = nw::distance(level(a.vertex), level(b.vertex));
        const float most = c.width / 2 + c.reach;
        // Both corners on a leg get the same reach. With width 12, reach 30 and vertices 60 m
        // apart, the wish is 36 but (60 - 6) / 2 = 27 is used. On very short legs the floor of
        // half the road's width wins over the gap.
        a.reachOut = std::max(std::min(most, (leg - kZoneGap) / 2), c.width / 2);
        c.corners[(k + 1) % c.corners.size()].reachIn = a.reachOut;
    }

    if (const d::json* list = d::member(j, "checkpoints"); list && list->is_array())
        readDistances(*list, c.checkpoints, file + ": checkpoint", issues);
    // Also reached when every listed checkpoint was skipped. Hurdles and grid slots are optional,
    // and a missing list just stays empty.
    if (c.checkpoints.empty()) {
        issues.report(file + ": no checkpoint; the circuit is not built");
        return std::nullopt;
    }
    if (const d::json* list = d::member(j, "hurdles"); list && list->is_array())
        for (size_t i = 0; i < list->size(); ++i) {
            const d::json& e = (*list)[i];
            const std::string where = file + ": hurdle " + std::to_string(i);
            CircuitHurdle h;
            std::string side = "left";
            if (!e.is_object() || !d::readNumber(e, "at", h.at, {0, 20000}, where, issues)) {
                issues.report(where + " has no distance \"at\"; skipped");
                continue;
            }
            d::readText(e, "side", side, 8, where, issues);
            if (side != "left" && side != "right")
                issues.report(where + ": field 'side' is not \"left\" or \"right\"; left used");
            // Anything but "right" counts as left, including a side just reported as wrong.
            h.left = side != "right";
            c.hurdles.push_back(h);
        }
    if (const d::json* list = d::member(j, "grid"); list && list->is_array())
        for (size_t i = 0; i < list->size(); ++i) {
            const d::json& e = (*list)[i];
            const std::string where = file + ": grid slot " + std::to_string(i);
            CircuitSlot slot;
            if (!e.is_object()) {
                issues.report(where + " is not an object; skipped");
                continue;
            }
            d::readNumber(e, "behind", slot.behind, {0, 500}, where, issues);
            // Lanes are offsets from the road's middle, so a width of 12 allows -6 to 6.
            d::readNumber(e, "lane", slot.lane, {-c.width / 2, c.width / 2}, where, issues);
            c.grid.push_back(slot);
        }
    return c;
}

// Says nothing itself on failure, since both calls have already logged the reason.
std::optional<Circuit> loadCircuit(const std::string& name) {
    auto text = circuitText(name);
    if (!text) return std::nullopt;
    return readCircuit(*text, name);
}

// Returns the raw text unparsed, so a caller can hand it to readCircuit.
std::optional<std::string> circuitText(const std::string& name) {
    if (!plainName(name)) {
        // The name is cut to 64 characters to keep the log line short, since an overlong name is
        // one reason to land here.
        nw::Log::error("circuit name '" + name.substr(0, 64) +
                       "' is not a plain name; no circuit built");
        return std::nullopt;
    }
    const std::string folder = nw::Engine::hasCurrent() ? nw::Engine::current().contentDir : "";
    const std::string path =
        (std::filesystem::path(folder) / "circuits" / (name + ".json")).string();
    std::string why;
    // The limit is 1 MiB, 1048576 bytes; on failure the reason goes into the log message below.
    auto text = nw::readBoundedFile(path, 1u << 20, &why);
    if (!text) {
        nw::Log::error("circuits/" + name + ".json is " + why + "; the circuit is not built");
        return std::nullopt;
    }
    return text;
}

}  // namespace scenes
