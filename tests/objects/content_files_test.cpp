// Malformed level and vehicle files: every bad value is logged with its file, item and
// field, and that item falls back to its default or is skipped; nothing reaches the game
// that it cannot build.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/Log.h"
#include "scenes/DataFiles.h"
#include "support/EngineFixture.h"

namespace objects_test {
namespace {

// Feeds hand-written levels.json and vehicles.json texts to the scene loaders and checks two
// things each time: the table that comes back and the lines left in the log. The fixture writes
// the text into a scratch content folder and points the engine at it, because the loaders take no
// path. Most tests walk a table of cases, pairing a text with the log line it must cause and a
// predicate on the result. The log is shared by all cases of a test, so a case clears it, writes
// its file, loads, and only then looks at the log.
class ContentFilesTest : public nw::test::EngineTest {
protected:
    // `text` written as the content folder's `name`, raw, so that it may be any bytes.
    void contentFile(const std::string& name, const std::string& text) {
        auto folder = dataPath() / "tables";
        // An existing folder is no error here, and the prefab copy skips files already present, so
        // a test can call this once per case. Without skip_existing the second call would throw on
        // the first prefab.
        std::filesystem::create_directories(folder);
        // Opening truncates, so each case replaces the text of the one before. Binary mode keeps
        // line ends and odd bytes as given, and the temporary stream closes at the end of the
        // statement, so the whole text is on disk before a loader opens it.
        std::ofstream(folder / name, std::ios::binary) << text;
        // Prop types are checked against the folder's prefab files.
        std::filesystem::copy(std::filesystem::path(NW_SOURCE_DATA_DIR) / "prefabs",
                              folder / "prefabs",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::skip_existing);
        engine.contentDir = folder.string();
    }
};

// True only if no component is infinite or NaN. A JSON number such as 1e39 is a valid double but
// lies beyond a float's maximum of about 3.4e38, so narrowing it unchecked could leave an infinity
// in a position.
bool finite(nw::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// One whole levels.json and what loading it must do.
struct LevelCase {
    const char* text;
    const char* logged;
    // Gets the full table rather than one level, since some cases must look at a neighbour of the
    // level they name.
    std::function<bool(const std::vector<scenes::LevelEntry>&)> holds;
};

TEST_F(ContentFilesTest, ABadLevelFileIsLoggedAndItsItemFallsBack) {
    using Levels = std::vector<scenes::LevelEntry>;
    // The expected defaults come from a default-constructed entry, so most cases need not repeat
    // the numbers.
    const scenes::LevelEntry def;
    // Captures def by reference, and the cases copy this lambda, so def has to outlive them; all
    // are locals of this test.
    auto level0IsDefault = [&](const Levels& l) {
        return l[0].time == def.time && l[0].reward == def.reward && l[0].start.z == 0;
    };
    // The index cases 1.9 and true check level 1, not level 0: a loader that truncated or
    // converted them would get 1 and put the time of 30 there, so level 1 must still have 90.
    // Several cases add a good value beside the bad one, such as time 30 next to reward 1e20, to
    // show that only the bad field is dropped. A prop that is no object, or whose type is no text,
    // is left out of the list, while a bad number in a prop keeps the prop with that field's
    // default.
    const LevelCase cases[] = {
        {"null", "levels.json is not a JSON object", level0IsDefault},
        {"[1, 2]", "levels.json is not a JSON object", level0IsDefault},
        {"{\"levels\": {}}", "levels.json: field 'levels' is not a list", level0IsDefault},
        {"{\"levels\": [5, {\"index\": 0, \"time\": 30}]}", "levels.json: entry 0 is not an object",
         [](const Levels& l) { return l[0].time == 30; }},
        {"{\"levels\": [{\"time\": 30}]}", "levels.json: entry 0 has no index", level0IsDefault},
        {"{\"levels\": [{\"index\": 1.9, \"time\": 30}]}",
         "levels.json: entry 0: field 'index' is not a whole number",
         [](const Levels& l) { return l[1].time == 90; }},
        {"{\"levels\": [{\"index\": true, \"time\": 30}]}",
         "levels.json: entry 0: field 'index' is not a number",
         [](const Levels& l) { return l[1].time == 90; }},
        {"{\"levels\": [{\"index\": 1e20}]}", "levels.json: entry 0: field 'index' is out of range",
         level0IsDefault},
        {"{\"levels\": [{\"index\": 1000}]}", "levels.json: entry 0: field 'index' is out of range",
         level0IsDefault},
        {"{\"levels\": [{\"index\": 0, \"reward\": 1e20, \"time\": 30}]}",
         "levels.json: level 0: field 'reward' is out of range",
         [](const Levels& l) { return l[0].reward == 500 && l[0].time == 30; }},
        {"{\"levels\": [{\"index\": 0, \"reward\": -3}]}",
         "levels.json: level 0: field 'reward' is out of range", level0IsDefault},
        {"{\"levels\": [{\"index\": 0, \"time\": 1e39}]}",
         "levels.json: level 0: field 'time' is out of range", level0IsDefault},
        {"{\"levels\": [{\"index\": 0, \"time\": \"90\"}]}",
         "levels.json: level 0: field 'time' is not a number", level0IsDefault},
        {"{\"levels\": [{\"index\": 0, \"start\": {\"position\": [1e39, 0, 0]}}]}",
         "levels.json: level 0, start: field 'position' is out of range",
         [](const Levels& l) { return finite(l[0].start) && l[0].start.x == 0; }},
        {"{\"levels\": [{\"index\": 0, \"start\": {\"position\": [5000, 0, 0]}}]}",
         "levels.json: level 0, start: field 'position' is out of range",
         [](const Levels& l) { return l[0].start.x == 0; }},
        {"{\"levels\": [{\"index\": 0, \"start\": {\"position\": \"here\"}}]}",
         "levels.json: level 0, start: field 'position' is not three numbers", level0IsDefault},
        {"{\"levels\": [{\"index\": 0, \"start\": {\"position\": [1, 2]}}]}",
         "levels.json: level 0, start: field 'position' is not three numbers", level0IsDefault},
        {"{\"levels\": [{\"index\": 0, \"start\": {\"yaw\": 1e30}}]}",
         "levels.json: level 0, start: field 'yaw' is out of range",
         [](const Levels& l) { return l[0].startYaw == 0; }},
        {"{\"levels\": [{\"index\": 0, \"start\": [0, 0, 0]}]}",
         "levels.json: level 0: field 'start' is not an object", level0IsDefault},
        {"{\"levels\": [{\"index\": 0, \"totalcheckpoint\": 1e20}]}",
         "levels.json: level 0: field 'totalcheckpoint' is out of range",
         [](const Levels& l) { return l[0].content.totalcheckpoint == 0; }},
        {"{\"levels\": [{\"index\": 0, \"content\": {}}]}",
         "levels.json: level 0: field 'content' is not a list",
         [](const Levels& l) { return l[0].content.items.empty(); }},
        {"{\"levels\": [{\"index\": 0, \"content\": [null, {\"type\": \"ring\"}]}]}",
         "levels.json: level 0, prop 0 is not an object",
         [](const Levels& l) { return l[0].content.items.size() == 1; }},
        // A distance so large that adding a step to it no longer moves it.
        {"{\"levels\": [{\"index\": 0, \"content\": [{\"type\": \"rival\", \"at\": [0, 0, "
         "1e30]}]}]}",
         "levels.json: level 0, prop 0: field 'at' is out of range",
         [](const Levels& l) { return l[0].content.items.at(0).at.z == 0; }},
        {"{\"levels\": [{\"index\": 0, \"content\": [{\"type\": \"tunnel\", \"length\": 1e9}]}]}",
         "levels.json: level 0, prop 0: field 'length' is out of range",
         [](const Levels& l) { return l[0].content.items.at(0).length == 30; }},
        {"{\"levels\": [{\"index\": 0, \"content\": [{\"type\": 7}]}]}",
         "levels.json: level 0, prop 0: field 'type' is not a text",
         [](const Levels& l) { return l[0].content.items.empty(); }},
        {"{\"levels\": [{\"index\": 0, \"content\": [{\"type\": \"ring\", \"yaw\": [1]}]}]}",
         "levels.json: level 0, prop 0: field 'yaw' is not a number",
         [](const Levels& l) { return l[0].content.items.at(0).yaw == 0; }},
        {"{\"levels\": [{\"index\": 0, \"light\": \"midnight\", \"time\": 30}]}",
         "levels.json: level 0: field 'light' is not day, dusk or night; day used",
         [](const Levels& l) { return l[0].light == scenes::LevelLight::Day && l[0].time == 30; }},
        {"{\"levels\": [{\"index\": 0, \"light\": 2}, {\"index\": 1, \"light\": \"night\"}]}",
         "levels.json: level 0: field 'light' is not a text; 'day' used",
         [](const Levels& l) {
             // Level 1's good value shows that the bad light on level 0 affects that level alone.
             return l[0].light == scenes::LevelLight::Day &&
                    l[1].light == scenes::LevelLight::Night;
         }},
        {"{\"levels\": [", "levels.json is not valid JSON", level0IsDefault},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Several cases expect the same message, so a line left from an earlier one would let a
        // silent load pass.
        nw::Log::clear();
        contentFile("levels.json", c.text);
        const Levels levels = scenes::loadLevels();
        // Indices 0 to 20 make 21 entries. This is an ASSERT because the predicates index the
        // table directly, and a shorter one would be read out of bounds.
        ASSERT_EQ(levels.size(), 21u) << "the career levels and the open modes' index";
        EXPECT_TRUE(nw::Log::contains(c.logged, nw::LogLevel::Error));
        EXPECT_TRUE(c.holds(levels));
    }
}

TEST_F(ContentFilesTest, ABadModeEntryIsLoggedAndTheModeHasNoProps) {
    // A list in place of the object, a content field that is no list, and null: three ways for the
    // mode's entry to have the wrong shape.
    for (const char* text :
         {"{\"freeRide\": []}", "{\"freeRide\": {\"content\": 3}}", "{\"freeRide\": null}"}) {
        SCOPED_TRACE(text);
        nw::Log::clear();
        contentFile("levels.json", text);
        EXPECT_TRUE(scenes::loadModeContent("freeRide").items.empty());
        // Only the start of the message is asked for, so one check serves all three shapes.
        EXPECT_TRUE(nw::Log::contains("levels.json: freeRide", nw::LogLevel::Error));
    }
}

// One value for the first slot of the vehicle list; the test wraps it in a complete file.
struct VehicleCase {
    const char* entry;  // vehicle 0's object, or another value in its place
    const char* logged;
    // Gets vehicle 0 only; the loop checks vehicle 1 itself.
    std::function<bool(const scenes::VehicleSpec&)> holds;
};

TEST_F(ContentFilesTest, ABadVehicleValueIsLoggedAndFallsBackToItsDefault) {
    const scenes::VehicleSpec def;
    // Numeric fields are compared with a default-constructed spec, but the name falls back to one
    // made from the slot, "Car 1" for vehicle 0. Zero mass and a negative length test the lower
    // bounds; 1e30 and 1e39 test the upper ones.
    const VehicleCase cases[] = {
        {"null", "vehicles.json: vehicle 0 is not an object",
         [](const scenes::VehicleSpec& v) { return v.name == "Car 1"; }},
        {"{\"engineTorque\": 1e30}",
         "vehicles.json: vehicle 0: field 'engineTorque' is out of range",
         [&](const scenes::VehicleSpec& v) { return v.engineTorque == def.engineTorque; }},
        {"{\"maxspeed\": 1e39}", "vehicles.json: vehicle 0: field 'maxspeed' is out of range",
         [&](const scenes::VehicleSpec& v) { return v.maxspeed == def.maxspeed; }},
        {"{\"mass\": 0}", "vehicles.json: vehicle 0: field 'mass' is out of range",
         [&](const scenes::VehicleSpec& v) { return v.mass == def.mass; }},
        {"{\"length\": -4}", "vehicles.json: vehicle 0: field 'length' is out of range",
         [&](const scenes::VehicleSpec& v) { return v.length == def.length; }},
        {"{\"maxEngineRPM\": false}",
         "vehicles.json: vehicle 0: field 'maxEngineRPM' is not a number",
         [&](const scenes::VehicleSpec& v) { return v.maxEngineRPM == def.maxEngineRPM; }},
        {"{\"price\": 1e20}", "vehicles.json: vehicle 0: field 'price' is out of range",
         [](const scenes::VehicleSpec& v) { return v.price == 0; }},
        {"{\"price\": 2.5}", "vehicles.json: vehicle 0: field 'price' is not a whole number",
         [](const scenes::VehicleSpec& v) { return v.price == 0; }},
        {"{\"name\": 5}", "vehicles.json: vehicle 0: field 'name' is not a text",
         [](const scenes::VehicleSpec& v) { return v.name == "Car 1"; }},
        {"{\"color\": [2, 0, 0]}", "vehicles.json: vehicle 0: field 'color' is out of range",
         [&](const scenes::VehicleSpec& v) { return v.color.r == def.color.r; }},
        {"{\"race\": 1.5}", "vehicles.json: vehicle 0: field 'race' is out of range",
         [&](const scenes::VehicleSpec& v) { return v.race == def.race; }},
        // The body: an unknown style is a saloon; a bad number keeps its style's value.
        {"{\"style\": \"tank\"}", "vehicles.json: vehicle 0: field 'style' names no body style",
         [](const scenes::VehicleSpec& v) { return v.look.style == nw::CarStyle::Saloon; }},
        {"{\"style\": \"suv\", \"clearance\": 3}",
         "vehicles.json: vehicle 0: field 'clearance' is out of range",
         [](const scenes::VehicleSpec& v) {
             // The fallback is the clearance of the chosen style, not of the default saloon, so
             // the style has to be settled before the single body fields are judged.
             return v.look.style == nw::CarStyle::Suv &&
                    v.look.clearance == nw::carLookFor(nw::CarStyle::Suv).clearance;
         }},
        {"{\"style\": \"sports\", \"spoiler\": 1}",
         "vehicles.json: vehicle 0: field 'spoiler' is not true or false; true used",
         [](const scenes::VehicleSpec& v) { return v.look.spoiler; }},
        {"{\"bonnet\": 0.4, \"rims\": [0, 0, 9]}",
         "vehicles.json: vehicle 0: field 'rims' is out of range",
         [](const scenes::VehicleSpec& v) {
             // The good bonnet value must survive next to the bad rims. No style is given, so the
             // plain CarLook supplies the expected colour.
             return v.look.bonnet == 0.4f && v.look.rims.b == nw::CarLook{}.rims.b;
         }},
    };
    for (const VehicleCase& c : cases) {
        SCOPED_TRACE(c.entry);
        nw::Log::clear();
        // Vehicle 1 is good and must be read whatever vehicle 0 holds.
        contentFile("vehicles.json", std::string("{\"vehicles\": [") + c.entry +
                                         ", {\"name\": \"Two\", \"mass\": 900}]}");
        const auto vehicles = scenes::loadVehicles();
        // A bad entry keeps its slot, even when it is null, so vehicle 1 stays at index 1. A bad
        // prop in a level's content, by contrast, is removed from its list.
        ASSERT_EQ(vehicles.size(), 2u) << "the garage the file lists";
        EXPECT_TRUE(nw::Log::contains(c.logged, nw::LogLevel::Error));
        EXPECT_TRUE(c.holds(vehicles[0]));
        EXPECT_EQ(vehicles[1].name, "Two");
        EXPECT_EQ(vehicles[1].mass, 900);
    }
}

TEST_F(ContentFilesTest, AVehicleFileOfTheWrongShapeKeepsTheDefaultGarage) {
    // An empty list counts as a wrong shape too: it gives the built-in garage, not a garage with
    // no cars.
    for (const char* text : {"[]", "null", "{\"vehicles\": 3}", "\"x\"", "{\"vehicles\": []}"}) {
        SCOPED_TRACE(text);
        nw::Log::clear();
        contentFile("vehicles.json", text);
        const auto vehicles = scenes::loadVehicles();
        ASSERT_EQ(vehicles.size(), 24u) << "the built-in garage";
        // Names count from one, so index 3 is "Car 4". Its price of 6000 tells the built-in garage
        // from listed vehicles without a valid price, which get 0.
        EXPECT_EQ(vehicles[3].name, "Car 4");
        EXPECT_EQ(vehicles[3].price, 6000);
        // The shapes may be reported in different words, so any logged line will do.
        EXPECT_FALSE(nw::Log::lines().empty());
    }
}

// The counts are the files': a level index past the open modes' grows the table (the gap
// filled with defaults), and the garage is as long as its list, up to its bound.
TEST_F(ContentFilesTest, TheTablesHoldAsManyEntriesAsTheFilesList) {
    // Builds a file of n vehicles, each priced at its own position: cars(3) has prices 0, 1 and 2.
    // The price of the last vehicle loaded then tells which entry of the list it came from.
    auto cars = [](int n) {
        std::string list;
        for (int i = 0; i < n; ++i)
            list += std::string(i ? ", " : "") + "{\"price\": " + std::to_string(i) + "}";
        return "{\"vehicles\": [" + list + "]}";
    };
    struct Case {
        const char* file;
        std::string text;
        size_t count;
        const char* logged;  // or empty
    };
    // The highest index sets the level count: 24 gives 25 entries and 999, the last one allowed,
    // gives 1000. Index 3 lies inside the usual 21 and -1 is refused, so that table does not grow.
    const Case cases[] = {
        {"levels.json", R"({"levels": [{"index": 24, "time": 30}]})", 25, ""},
        {"levels.json", R"({"levels": [{"index": 3}, {"index": 999}]})", 1000, ""},
        {"levels.json", R"({"levels": [{"index": 3}, {"index": -1}]})", 21,
         "levels.json: entry 1: field 'index' is out of range"},
        {"vehicles.json", cars(3), 3, ""},
        {"vehicles.json", cars(101), 100,
         "vehicles.json: 101 vehicles listed; the garage holds 100"},
    };
    for (const Case& c : cases) {
        // Cut short because the text with 101 vehicles would swamp a failure message.
        SCOPED_TRACE(c.text.substr(0, 60));
        nw::Log::clear();
        contentFile(c.file, c.text);
        if (std::string(c.file) == "levels.json") {
            const auto levels = scenes::loadLevels();
            ASSERT_EQ(levels.size(), c.count);
            // Holds for every level count here, so growing the table must leave the entry at 20 as
            // it was.
            EXPECT_EQ(levels[20].time, 1500) << "the open modes' default";
            if (c.count == 25) {
                EXPECT_EQ(levels[24].time, 30);
            }
        } else {
            const auto vehicles = scenes::loadVehicles();
            ASSERT_EQ(vehicles.size(), c.count);
            // With 101 listed and 100 held the last price is 99, so the first hundred are kept in
            // order and the surplus is dropped from the end.
            EXPECT_EQ(vehicles.back().price, static_cast<int>(c.count) - 1);
        }
        // Tests the first character: an empty string means the load must leave no error that
        // mentions levels.json.
        if (*c.logged)
            EXPECT_TRUE(nw::Log::contains(c.logged, nw::LogLevel::Error));
        else
            EXPECT_FALSE(nw::Log::contains("levels.json", nw::LogLevel::Error));
    }
}

TEST_F(ContentFilesTest, ADataFileThatIsNotARegularFileIsNotOpened) {
    auto folder = dataPath() / "tables";
    std::filesystem::create_directories(folder / "levels.json");  // a folder in its place
    // Set by hand, since contentFile would try to write a file where the folder now stands.
    engine.contentDir = folder.string();
    // The path exists but holds no table, so loading must still return the full default one.
    EXPECT_EQ(scenes::loadLevels().size(), 21u);
    EXPECT_TRUE(nw::Log::contains("levels.json is not a regular file", nw::LogLevel::Error));
}

}  // namespace
}  // namespace objects_test
