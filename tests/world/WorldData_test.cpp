// World files: a full file is read into every field; bad values, items and files are
// reported in one line naming the file, the item and the field, and the rest is used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/world/WorldData.h"

namespace nw {
namespace {

// Checks the world reader through its two entry points, text and file path. Each test clears the
// shared log, reads a world, then compares the result with the fields or item counts expected and
// the log with the message expected. The small builders below splice JSON text, so a table case
// spells out just the member it is about. This fragment is one such piece: it has no outer braces,
// and its side road starts at (0, 0, 100), which is 100 m along the main one, so a junction can
// join the two there.
const char* kRoads =
    R"("roads": [{"name": "main", "points": [{"at": [0, 0, 0]}, {"at": [0, 0, 200]}]},
                      {"name": "side", "points": [{"at": [0, 0, 100]}, {"at": [80, 0, 100]}]}])";

// Points back and forth across the world, 2000 m apart: n of them make (n - 1) * 2000 m.
std::string zigzag(int n) {
    // The result is a bare comma-separated list of points, so the caller supplies the square
    // brackets around it.
    std::string s;
    // x alternates between -1000 for even i and 1000 for odd i while y and z stay 0, so each step
    // is 2000 m long. The separator goes before every point but the first, because a trailing
    // comma would not be valid JSON.
    for (int i = 0; i < n; ++i)
        s += std::string(i ? ", " : "") + "{\"at\": [" + (i % 2 ? "1000" : "-1000") + ", 0, 0]}";
    return s;
}

// `extra` must be one or more complete JSON members without outer braces. When it is empty the
// comma is left out too, otherwise the text would end in ", }" and fail as JSON before any rule
// about worlds was reached.
std::string world(const std::string& extra) {
    return "{" + std::string(kRoads) + (extra.empty() ? "" : ", " + extra) + "}";
}

// Nearly every value here is chosen to be told apart from its neighbours, so a field read into the
// wrong place shows up. A new field in the format belongs both in this text and in the checks
// after it.
TEST(WorldData, AFullFileIsReadIntoEveryField) {
    const char* text = R"({
      "name": "harbour", "theme": "harbour", "seed": 42,
      "terrain": {"size": 900, "cell": 5, "base": -2, "hills": 30, "scale": 250, "flat": 6,
                  "blend": 50, "rim": 12},
      "sky": {"hour": 18.5},
      "roads": [{"name": "quay", "closed": true, "lanes": 3, "markings": false, "kerbs": false,
                 "verge": 3.5, "barriers": "left",
                 "points": [{"at": [0, 0, 0], "width": 12, "bank": 4}, {"at": [100, 0, 0]},
                            {"at": [100, 0, 100]}],
                 "spans": [{"kind": "bridge", "from": 10, "to": 40},
                           {"kind": "ramp", "from": 50, "to": 60, "height": 2.5},
                           {"kind": "tunnel", "from": 120, "to": 180}]},
                {"name": "pier", "points": [{"at": [50, 0, 0]}, {"at": [50, 0, -80]}]}],
      "junctions": [{"name": "gate", "roads": [{"road": "quay", "at": 50},
                                                {"road": "pier", "at": "start"}],
                     "control": "give-way"}],
      "scenery": [{"kind": "lamp", "road": "quay", "spacing": 30, "band": [1, 2], "side": "left",
                   "theme": "town"},
                  {"kind": "building", "density": 12}],
      "water": [{"name": "basin", "area": [[0, -50], [80, -50], [40, -120]], "level": -0.5,
                 "depth": 4, "shore": 12},
                {"area": [-300, -200, -100, -150]}]
    })";
    // The log is shared between tests, so lines left by an earlier one would fail the emptiness
    // check below.
    Log::clear();
    auto w = readWorld(text, "worlds/harbour.json");
    // An assertion that stops the test, since everything after it dereferences the result. The
    // size checks further down stop it for the same reason: the lines after them index into the
    // lists.
    ASSERT_TRUE(w);
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_EQ(w->name, "harbour");
    EXPECT_EQ(w->theme, WorldTheme::Harbour);
    EXPECT_EQ(w->seed, 42);
    EXPECT_EQ(w->terrain.size, 900);
    EXPECT_EQ(w->terrain.cell, 5);
    EXPECT_EQ(w->terrain.base, -2);
    EXPECT_EQ(w->terrain.hills, 30);
    EXPECT_EQ(w->terrain.scale, 250);
    EXPECT_EQ(w->terrain.flat, 6);
    EXPECT_EQ(w->terrain.blend, 50);
    EXPECT_EQ(w->terrain.rim, 12);
    EXPECT_TRUE(w->hasSky);
    EXPECT_FLOAT_EQ(w->hour, 18.5f);
    ASSERT_EQ(w->roads.size(), 2u);
    const WorldRoad& q = w->roads[0];
    EXPECT_EQ(q.name, "quay");
    EXPECT_TRUE(q.road.closed);
    ASSERT_EQ(q.road.points.size(), 3u);
    EXPECT_EQ(q.road.points[0].width, 12);
    EXPECT_EQ(q.road.points[0].bank, 4);
    EXPECT_EQ(q.lanes, 3);
    EXPECT_FALSE(q.markings);
    EXPECT_FALSE(q.kerbs);
    EXPECT_FLOAT_EQ(q.verge, 3.5f);
    EXPECT_EQ(q.barriers, Barriers::Left);
    ASSERT_EQ(q.spans.size(), 3u);
    EXPECT_EQ(q.spans[0].kind, SpanKind::Bridge);
    EXPECT_EQ(q.spans[1].kind, SpanKind::Ramp);
    EXPECT_FLOAT_EQ(q.spans[1].height, 2.5f);
    EXPECT_EQ(q.spans[2].kind, SpanKind::Tunnel);
    EXPECT_EQ(q.spans[2].from, 120);
    EXPECT_EQ(q.spans[2].to, 180);
    ASSERT_EQ(w->junctions.size(), 1u);
    EXPECT_EQ(w->junctions[0].name, "gate");
    ASSERT_EQ(w->junctions[0].roads.size(), 2u);
    // One "at" field takes two forms: a number gives a distance in metres along the road, while
    // the word "start" gives a named end and needs no number.
    EXPECT_EQ(w->junctions[0].roads[0].place, JunctionEnd::Place::Distance);
    EXPECT_EQ(w->junctions[0].roads[0].at, 50);
    EXPECT_EQ(w->junctions[0].roads[1].road, "pier");
    EXPECT_EQ(w->junctions[0].roads[1].place, JunctionEnd::Place::Start);
    EXPECT_EQ(w->junctions[0].control, JunctionControl::GiveWay);
    ASSERT_EQ(w->scenery.size(), 2u);
    EXPECT_EQ(w->scenery[0].kind, SceneryKind::Lamp);
    EXPECT_EQ(w->scenery[0].road, "quay");
    EXPECT_EQ(w->scenery[0].spacing, 30);
    EXPECT_EQ(w->scenery[0].band.x, 1);
    EXPECT_EQ(w->scenery[0].band.y, 2);
    EXPECT_EQ(w->scenery[0].side, Side::Left);
    EXPECT_EQ(w->scenery[0].theme, WorldTheme::Town);
    EXPECT_EQ(w->scenery[1].kind, SceneryKind::Building);
    // This rule gives a density and no spacing, the lamp rule the reverse. Either one is enough; a
    // rule with neither is refused in the table of bad values.
    EXPECT_EQ(w->scenery[1].density, 12);
    EXPECT_EQ(w->scenery[1].theme, WorldTheme::Harbour);  // the world's, when not given
    ASSERT_EQ(w->water.size(), 2u);
    const WaterBody& basin = w->water[0];
    EXPECT_EQ(basin.name, "basin");
    ASSERT_EQ(basin.area.size(), 3u);
    EXPECT_EQ(basin.area[2].x, 40);
    // Corners are two-component vectors, so the world's z is held in y.
    EXPECT_EQ(basin.area[2].y, -120);
    EXPECT_FLOAT_EQ(basin.level, -0.5f);
    EXPECT_EQ(basin.depth, 4);
    EXPECT_EQ(basin.shore, 12);
    EXPECT_TRUE(basin.contains(40, -70));
    // Inside the triangle's bounding box but outside the triangle. At z = -110, 10 m from the tip
    // at z = -120, the sides are only about 5.7 m either way of x = 40, so x = 10 is well out. A
    // test against the box alone would pass it wrongly.
    EXPECT_FALSE(basin.contains(10, -110));
    // The point lies outside, 5 m beyond the edge at z = -50, and the distance is still positive:
    // the border distance does not tell inside from outside.
    EXPECT_NEAR(basin.border(40, -45), 5, 1e-4f);
    // Four numbers are a box from corner to corner.
    const WaterBody& box = w->water[1];
    // A body without a name is called after its position in the list, counted from 0, so the
    // second one is "water1" even though the first has a name of its own.
    EXPECT_EQ(box.name, "water1");
    EXPECT_EQ(box.area.size(), 4u);
    EXPECT_TRUE(box.contains(-200, -175));
    EXPECT_FALSE(box.contains(-200, -100));
    // The box spans z from -200 to -150, so the nearest edge to z = -160 is 10 m away; the sides
    // in x are 100 m away.
    EXPECT_NEAR(box.border(-200, -160), 10, 1e-4f);
}

TEST(WorldData, BadValuesAndItemsAreReportedInOneLineAndTheRestUsed) {
    // One input and what must come of it. An empty `line` means that nothing at all may be logged;
    // otherwise that error must be among the lines, and further ones are allowed, as where a bad
    // "barriers" comes with a bad "lanes". `rules` counts scenery rules. The counts are compared
    // only when a world comes out.
    struct Case {
        std::string text;
        bool world;  // a world comes out
        const char* line;
        size_t roads, junctions, rules;
    };
    // A single 50 m road, again without outer braces, for cases that put a member before the
    // roads. The long-road cases use `one.substr(10)`, which cuts the ten characters of `"roads":
    // [` and leaves the road object with its closing bracket, so other roads can be put in front
    // of it. Changing the start of this text means changing that 10.
    const std::string one =
        R"("roads": [{"name": "a", "points": [{"at": [0, 0, 0]}, {"at": [0, 0, 50]}]}])";
    // Messages are matched with the replacement value in them, so changing a default or a limit in
    // the reader means changing the matching row here.
    const Case cases[] = {
        {world(""), true, "", 2, 0, 0},
        {"{\"theme\": \"moon\", " + one + "}", true,
         "w.json: field 'theme' is not town, harbour, desert, mountain, forest, coast or park; "
         "'town' used",
         1, 0, 0},
        {"{\"seed\": 1.5, " + one + "}", true, "w.json: field 'seed' is not a whole number; 1 used",
         1, 0, 0},
        {world(R"("terrain": {"cell": 0})"), true,
         "w.json: terrain: field 'cell' is out of range (1 to 20); 4 used", 2, 0, 0},
        {world(R"("terrain": [1])"), true, "w.json: terrain is not an object; the defaults used", 2,
         0, 0},
        {world(R"("sky": {"hour": 25})"), true,
         "w.json: sky: field 'hour' is out of range (0 to 24); 13 used", 2, 0, 0},
        // A road that cannot be one is dropped, the others kept.
        {R"({"roads": [{"name": "a", "points": [{"at": [0, 0, 0]}]}, {"name": "b", "points": [{"at": [0, 0, 0]}, {"at": [9, 0, 0]}]}]})",
         true, "w.json: road 'a': 1 usable points; an open road needs 2; no road", 1, 0, 0},
        {R"({"roads": [{"name": "a", "points": [{"at": [0, 0, 0]}, {"at": [9, 0, 0]}]}, {"name": "a", "points": [{"at": [0, 0, 0]}, {"at": [9, 0, 0]}]}]})",
         true, "w.json: road 'a': a second road of that name; skipped", 1, 0, 0},
        {R"({"roads": [{"name": "a", "barriers": "up", "lanes": 9, "points": [{"at": [0, 0, 0]}, {"at": [9, 0, 0]}]}]})",
         true, "w.json: road 'a': field 'barriers' is not none, left, right or both; 'none' used",
         1, 0, 0},
        {R"({"roads": [{"name": "a", "lanes": 9, "points": [{"at": [0, 0, 0]}, {"at": [9, 0, 0]}]}]})",
         true, "w.json: road 'a': field 'lanes' is out of range (1 to 6); 2 used", 1, 0, 0},
        {R"({"roads": [{"name": "a", "spans": [{"kind": "bridge", "from": 40, "to": 20}], "points": [{"at": [0, 0, 0]}, {"at": [9, 0, 0]}]}]})",
         true,
         "w.json: road 'a': span 0 is not a kind (bridge, tunnel or ramp) with \"from\" before "
         "\"to\" (metres along the road); skipped",
         1, 0, 0},
        {world(
             R"("junctions": [{"roads": [{"road": "main", "at": 100}, {"road": "lane", "at": 0}]}])"),
         true,
         "w.json: junction 'junction0': road place 1: field 'road' does not name a road of this "
         "world; the junction skipped",
         2, 0, 0},
        {world(
             R"("junctions": [{"name": "x", "roads": [{"road": "main", "at": "middle"}, {"road": "side", "at": 0}]}])"),
         true,
         "w.json: junction 'x': road place 0: field 'at' is not \"start\", \"end\" or metres "
         "along the road (0 to 100000); the junction skipped",
         2, 0, 0},
        {world(R"("junctions": [{"name": "x", "roads": [{"road": "main", "at": 3}]}])"), true,
         "w.json: junction 'x': field 'roads' is not a list of 2 to 8 road places; skipped", 2, 0,
         0},
        {world(
             R"("junctions": [{"roads": [{"road": "main", "at": 100}, {"road": "side", "at": "start"}]}])"),
         true, "", 2, 1, 0},
        {world(
             R"("junctions": [{"roads": [{"road": "main", "at": 100}, {"road": "side", "at": "start"}], "control": "lights"}])"),
         true,
         "w.json: junction 'junction0': field 'control' is not stop, give-way or none; 'stop' used",
         2, 1, 0},
        {world(R"("scenery": [{"kind": "cow", "spacing": 5}, {"kind": "tree", "density": 5}])"),
         true,
         "w.json: scenery 0: field 'kind' is not tree, rock, building, lamp, fence or sign; "
         "skipped",
         2, 0, 1},
        {world(R"("scenery": [{"kind": "tree"}])"), true,
         "w.json: scenery 0: neither a 'spacing' (0.5 to 1000 m) nor a 'density' (0 to 400 a "
         "hectare); skipped",
         2, 0, 0},
        {world(R"("scenery": [{"kind": "tree", "density": 5, "band": [30, 10]}])"), true,
         "w.json: scenery 0: field 'band' runs from far to near; (4, 40) used", 2, 0, 1},
        {world(R"("scenery": [{"kind": "rock", "density": 5, "road": "nowhere"}])"), true,
         "w.json: scenery 0: field 'road' does not name a road of this world; skipped", 2, 0, 0},
        {world(R"("water": [{"name": "lake", "area": [[0, 0], [10, 0]]}])"), true,
         "w.json: water 'lake': field 'area' is not [x0, z0, x1, z1] nor a list of 3 to 64 [x, "
         "z] corners within 20000 m; skipped",
         2, 0, 0},
        {world(R"("water": {"area": [10, 0, 0, 10], "level": 1})"), true,
         "w.json: water 'water0': field 'area' is not [x0, z0, x1, z1]", 2, 0, 0},
        {world(R"("water": {"area": [0, 0, 10, 10], "level": 900})"), true,
         "w.json: water 'water0': field 'level' is out of range (-100 to 500); 0 used", 2, 0, 0},
        {world(R"("water": 3)"), true, "w.json: field 'water' is not a list; none used", 2, 0, 0},
        {world(R"("scenery": {"kind": "rock"})"), true,
         "w.json: field 'scenery' is not a list; none used", 2, 0, 0},
        // Roads zig-zagging for kilometres: the generator's work follows the length.
        {"{\"roads\": [{\"name\": \"long\", \"points\": [" + zigzag(14) + "]}, " + one.substr(10) +
             "}",
         true, "w.json: road 'long': 26000 m long, over 20000 m; skipped", 1, 0, 0},
        {"{\"roads\": [" +
             [] {
                 std::string r;
                 // Each road is 9 * 2000 = 18000 m, under the limit for one road. Three make 54000
                 // m and the fourth would make 72000 m, over the 60000 m total, so r3 is dropped.
                 // The 50 m road after it still fits, which leaves four and shows that a skipped
                 // road does not count towards the total.
                 for (int i = 0; i < 4; ++i)
                     r += "{\"name\": \"r" + std::to_string(i) + "\", \"points\": [" + zigzag(10) +
                          "]}, ";
                 // The text ends in a comma and a space, so another road object has to follow it.
                 return r;
             }() +
             one.substr(10) + "}",
         true,
         "w.json: road 'r3': the roads so far and this one are over 60000 m together; skipped", 4,
         0, 0},
        // Files that are no world at all.
        {R"({"name": "empty"})", false, "w.json: no usable road in 'roads'; no world", 0, 0, 0},
        {R"([1, 2])", false, "w.json: not a world (not an object); no world", 0, 0, 0},
        {R"({"roads": )", false, "w.json: not a world (not valid JSON); no world", 0, 0, 0},
        {std::string(100, '[') + std::string(100, ']'), false,
         "w.json: not a world (nested deeper than 64 levels); no world", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a message from the previous one can neither satisfy this
        // case nor spoil its check for silence.
        Log::clear();
        const auto w = readWorld(c.text, "w.json");
        EXPECT_EQ(bool(w), c.world) << c.text;
        // Tests the first character, which is the terminating null for an empty string.
        if (*c.line)
            EXPECT_TRUE(Log::contains(c.line, LogLevel::Error)) << c.text << "\n" << c.line;
        else
            EXPECT_TRUE(Log::lines().empty()) << c.text;
        // With no world there is nothing to count, and the lines below would dereference an empty
        // result.
        if (!w) continue;
        EXPECT_EQ(w->roads.size(), c.roads) << c.text;
        EXPECT_EQ(w->junctions.size(), c.junctions) << c.text;
        EXPECT_EQ(w->scenery.size(), c.rules) << c.text;
    }
}

// The second argument is the name that messages use, so each failure can be told apart in the log
// without the temporary path appearing in it.
TEST(WorldData, AFileIsReadThroughTheBoundedReader) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("nw-world-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto good = dir / "good.json", big = dir / "big.json";
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before it is read back.
    std::ofstream(good) << world("");
    // 2u << 20 is 2097152 characters of padding, past the 1 MB limit. The text is otherwise
    // well-formed JSON with the same usable roads as the good file, so size is what sets the two
    // apart.
    std::ofstream(big) << world("\"pad\": \"" + std::string(2u << 20, 'x') + "\"");
    Log::clear();
    EXPECT_TRUE(readWorldFile(good.string(), "good.json"));
    EXPECT_FALSE(readWorldFile(big.string(), "big.json"));
    EXPECT_TRUE(Log::contains("big.json: larger than 1 MB; no world", LogLevel::Error));
    // A directory exists and has a path like a file's, so this checks the refusal of things that
    // are not regular files rather than of missing ones.
    EXPECT_FALSE(readWorldFile(dir.string(), "folder.json"));
    EXPECT_TRUE(Log::contains("folder.json: not a regular file; no world", LogLevel::Error));
    // The checks above do not stop the test when they fail, so the folder is removed in that case
    // too.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nw
