// Circuits from their files: corners rounded to the radius asked, legs straight along their
// axes, bad values logged in one line naming the file and field, and every shipped circuit
// laid out as the opponents need it (checkpoints and the grid clear of the corners' zones)
// and each of its own character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/system/FileIo.h"
#include "platform/world/RoadPath.h"
#include "scenes/CircuitData.h"
#include "scenes/RaceTrack.h"

namespace {

using nw::Vec3;

// A square plan 200 m a side, driven clockwise from the middle of its south leg.
std::string square(float radius, const std::string& extra = "") {
    // The first road point gets no radius because it lies in the middle of a leg. `extra` goes in
    // just before the closing brace, so it has to begin with a comma.
    const std::string r = std::to_string(radius);
    return R"({"road": [{"at": [0, 0, 0]}, {"at": [-100, 0, 0], "radius": )" + r +
           R"(}, {"at": [-100, 0, 200], "radius": )" + r +
           R"(}, {"at": [100, 0, 200], "radius": )" + r + R"(}, {"at": [100, 0, 0], "radius": )" +
           r + R"(}], "checkpoints": [20])" + extra + "}";
}

// Replaces the first match only. `from` must occur in the text: otherwise find returns npos and
// replace throws.
std::string swapped(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// Samples the centre line every 0.1 m, so the result can be a few centimetres too large, which the
// caller's tolerance of 0.3 m covers.
float nearestTo(const nw::RoadPath& path, Vec3 p) {
    float best = 1e9f;
    for (float d = 0; d < path.length(); d += 0.1f)
        best = std::min(best, nw::distance(path.at(d).position, p));
    return best;
}

TEST(Circuit, CornersAreRoundedToTheirRadiusAndLegsRunStraightAlongTheirAxes) {
    struct Case {
        float radius;
        // An arc touching both legs of a right angle has its centre r * sqrt(2) from the vertex
        // and so passes it at r * (sqrt(2) - 1): about 4.14 m for a radius of 10 and 10.36 m for
        // 25.
        float vertexGap;  // how far the centre line passes from the corner's vertex
    } cases[] = {{0, 0}, {10, 10 * (std::sqrt(2.0f) - 1)}, {25, 25 * (std::sqrt(2.0f) - 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        nw::Log::clear();
        auto circuit = scenes::readCircuit(square(c.radius), "square");
        ASSERT_TRUE(circuit);
        EXPECT_TRUE(nw::Log::lines().empty());
        // The start point in the middle of the south leg is no corner, while a vertex of radius 0
        // still counts as one.
        ASSERT_EQ(circuit->corners.size(), 4u);
        nw::RoadPath path(circuit->road);
        EXPECT_NEAR(nearestTo(path, {-100, 0, 0}), c.vertexGap, 0.3f);
        // Four legs of 200 m less what each rounded corner cuts off.
        const float cut = c.radius * (2 - nw::kPi / 2);
        // A rounded corner replaces two pieces of length r by a quarter circle of pi * r / 2. For
        // r = 10 each corner saves about 4.29 m and the lap is about 782.8 m; for r = 25 it is
        // about 757.1 m.
        EXPECT_NEAR(path.length(), 800 - 4 * cut, 1.5f);
        // Clear of the corners, the road heads exactly along its leg's axis.
        for (float d : {5.0f, 20.0f, 60.0f}) EXPECT_NEAR(path.headingAt(d), 270, 0.5f) << d;
        // Each corner turns right (the circuit runs clockwise) to an axis.
        for (const scenes::CircuitCorner& k : circuit->corners) {
            EXPECT_FALSE(k.left);
            // Compared without a tolerance: a corner's heading has to be an exact multiple of 90.
            EXPECT_EQ(std::fmod(k.heading, 90.0f), 0);
        }
    }
}

// A bad single value is logged and the rest of the circuit is still built. It is refused when no
// usable lap is left: unreadable JSON, too few points, no checkpoint or a lap that is too long.
TEST(Circuit, BadValuesAreLoggedInOneLineNamingTheFileAndTheCircuitGoesOnOrIsRefused) {
    struct Case {
        const char* what;
        std::string text;
        // Whether a circuit comes back in spite of the error. The overlong lap comes to about 21.8
        // km with no coordinate beyond 1000, so its total length is what refuses it.
        bool built;
        // A piece of the message that must stand in an error line. It is matched as a part, so the
        // rest of the wording may change.
        const char* logged;
    } cases[] = {
        {"not JSON", "{\"road\": [", false, "circuits/bad.json is"},
        {"two points", R"({"road": [{"at": [0, 0, 0]}, {"at": [0, 0, 100]}], "checkpoints": [5]})",
         false, "circuits/bad.json: 2 usable road points"},
        {"a point out of the world", swapped(square(10), "[0, 0, 0]", "[0, 0, 5000]"), true,
         "circuits/bad.json: road point 0: field 'at'"},
        {"no checkpoint", swapped(square(10), R"("checkpoints": [20])", R"("checkpoints": [-4])"),
         false, "circuits/bad.json: no checkpoint"},
        {"a leg off its axis", swapped(square(10), "[100, 0, 200]", "[100, 0, 260]"), true,
         "does not run along an axis"},
        {"a hurdle on no side", square(10, R"(, "hurdles": [{"at": 50, "side": "middle"}])"), true,
         "circuits/bad.json: hurdle 0: field 'side'"},
        {"a grid slot off the road", square(10, R"(, "grid": [{"behind": 10, "lane": 40}])"), true,
         "circuits/bad.json: grid slot 0: field 'lane'"},
        {"a width past its range", square(10, R"(, "width": 400)"), true,
         "circuits/bad.json: field 'width'"},
        {"a lap too long to build",
         R"({"road": [{"at": [-1000, 0, -1000]}, {"at": [1000, 0, -1000]}, {"at": [1000, 0, 1000]},
            {"at": [-1000, 0, 1000]}, {"at": [-1000, 0, -900]}, {"at": [900, 0, -900]},
            {"at": [900, 0, 900]}, {"at": [-900, 0, 900]}, {"at": [-900, 0, -800]},
            {"at": [800, 0, -800]}, {"at": [800, 0, 800]}, {"at": [-800, 0, 800]}],
            "checkpoints": [20]})",
         false, "circuits/bad.json: a lap of"},
        {"too many points",
         [] {
             // 300 points in a line plus the one added after them make 301, which is over the
             // limit of 256.
             std::string pts;
             for (int i = 0; i < 300; ++i)
                 pts +=
                     (i ? ", " : "") + std::string(R"({"at": [0, 0, )") + std::to_string(i) + "]}";
             return R"({"road": [)" + pts + R"(, {"at": [50, 0, 0]}], "checkpoints": [5]})";
         }(),
         true, "circuits/bad.json: 301 road points; the first 256 used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is shared between cases; without this an earlier case's message could satisfy
        // the check below.
        nw::Log::clear();
        auto circuit = scenes::readCircuit(c.text, "bad");
        EXPECT_EQ(circuit.has_value(), c.built);
        EXPECT_TRUE(nw::Log::contains(c.logged, nw::LogLevel::Error));
        if (circuit) {
            // No case asks for a valid width, so 20 is what a circuit has when the field is
            // missing or, as with 400, refused. In the same way a refused lane or side leaves no
            // trace in the result. The two loops also pass when the lists are empty.
            EXPECT_EQ(circuit->width, 20);
            for (const scenes::CircuitSlot& s : circuit->grid) EXPECT_EQ(s.lane, 0);
            for (const scenes::CircuitHurdle& h : circuit->hurdles) EXPECT_TRUE(h.left);
        }
    }
}

// A path upwards, an absolute path, an empty name and a name with an extension are all refused,
// even though "oval" itself is a shipped circuit.
TEST(Circuit, ANameThatIsNotPlainReadsNoFile) {
    nw::Engine engine;
    // Points at the real data, so a refusal is due to the name and not to a missing folder.
    engine.contentDir = NW_SOURCE_DATA_DIR;
    for (const char* name : {"../levels", "/etc/passwd", "", "oval.json"}) {
        nw::Log::clear();
        EXPECT_FALSE(scenes::loadCircuit(name)) << name;
        // Checks the reason as well, since a file that merely failed to open would also return
        // nothing.
        EXPECT_TRUE(nw::Log::contains("not a plain name", nw::LogLevel::Error)) << name;
    }
}

// Loads each circuit, checks its layout along the lap and notes its measurements in `seen`. The
// circuits are compared with one another only after all have been read.
TEST(Circuit, EveryShippedCircuitLoadsCleanAndKeepsItsCheckpointsAndGridClearOfTheCorners) {
    nw::Engine engine;
    engine.contentDir = NW_SOURCE_DATA_DIR;
    struct Look {
        float lap;
        float climb;  // metres from the lowest point to the highest
        float bank;   // the most banking, degrees
        int corners;
    };
    std::vector<std::pair<std::string, Look>> seen;
    for (const char* name : {"oval", "hairpins", "climb", "banked"}) {
        SCOPED_TRACE(name);
        nw::Log::clear();
        auto c = scenes::loadCircuit(name);
        ASSERT_TRUE(c);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty log.
        EXPECT_TRUE(nw::Log::lines().empty()) << nw::Log::lines().front().text;
        nw::RoadPath path(c->road);
        const float lap = path.length();
        auto spans = scenes::cornerSpans(*c, path);
        ASSERT_EQ(spans.size(), c->corners.size());
        // Folds d into one lap, then tries it a lap later too, because a corner zone may run past
        // the end of the lap. With a lap of 800 and a zone from 790 to 810, d = 5 is found as 805.
        // The margin widens the zone at both ends.
        auto inCorner = [&](float d, float margin) {
            d = std::fmod(d + lap, lap);
            for (const auto& s : spans)
                for (float x : {d, d + lap})
                    if (x > s.from - margin && x < s.to + margin) return true;
            return false;
        };
        for (size_t i = 0; i < spans.size(); ++i) {
            const auto& next = spans[(i + 1) % spans.size()];
            // The last corner is followed by the first one of the next lap. With a lap of 800, a
            // last zone ending at 740 is compared with 870 when the first begins at 70. Zones may
            // touch but not overlap.
            const float nextFrom = i + 1 == spans.size() ? next.from + lap : next.from;
            EXPECT_LE(spans[i].to, nextFrom) << "corner zones " << i << " and the next overlap";
        }
        // Leaving any volume ends the assist: checkpoints stand clear of the corners' zones.
        for (float d : c->checkpoints) EXPECT_FALSE(inCorner(d, 7)) << "checkpoint at " << d;
        ASSERT_GE(c->grid.size(), 4u);
        // Slots are measured back from the first checkpoint and may lie before the lap's start: a
        // checkpoint at 20 and a slot 30 behind give -10, which inCorner folds to lap - 10.
        for (const scenes::CircuitSlot& s : c->grid)
            EXPECT_FALSE(inCorner(c->checkpoints.front() - s.behind, 3)) << "slot " << s.behind;
        Look look{lap, 0, 0, static_cast<int>(c->corners.size())};
        float lo = 1e9f, hi = -1e9f;
        // One sample per metre is enough for height and bank. The bank is taken without its sign,
        // so tilting to either side counts.
        for (float d = 0; d < lap; d += 1) {
            const nw::RoadFrame f = path.at(d);
            lo = std::min(lo, f.position.y);
            hi = std::max(hi, f.position.y);
            look.bank = std::max(look.bank, std::fabs(f.bank));
        }
        look.climb = hi - lo;
        seen.emplace_back(name, look);
    }
    // Each of its own character: the oval long and plain, the hairpins twisty, the climb
    // high, the bowl banked.
    auto of = [&](const std::string& n) {
        // The name must be one of those loaded above, as the result of the search is used
        // unchecked. A failed ASSERT in the loop leaves the test, so all four are present here.
        return std::find_if(seen.begin(), seen.end(), [&](auto& e) { return e.first == n; })
            ->second;
    };
    EXPECT_EQ(of("oval").corners, 4);
    EXPECT_GE(of("hairpins").corners, 8);
    EXPECT_GE(of("climb").climb, 10);
    EXPECT_GE(of("banked").bank, 5);
    for (const auto& [name, look] : seen) {
        // Only the climb may rise by a metre or more, and only the banked circuit may have any
        // bank at all.
        if (name != "climb") {
            EXPECT_LT(look.climb, 1) << name;
        }
        if (name != "banked") {
            EXPECT_EQ(look.bank, 0) << name;
        }
    }
}

}  // namespace
