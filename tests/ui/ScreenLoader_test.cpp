// Screens from data: elements with their look, copies made by "repeat", behaviours wired by
// name through their tables, buttons bound to operations, and every kind of bad data
// logged with the file and the object while the rest of the screen is still built.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenLoader.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

// Checks how screen data in JSON becomes objects, components, wired fields and button operations,
// and how bad data is reported. Panelist is the target of the wiring: its table ties the names
// used in the JSON to its fields and operations. The fixture registers it in types and builds each
// JSON list into a scene; tests then look objects up by name, or search the log. That log is
// shared by all loads of a test, so it has to be cleared between loads whose errors are checked
// separately. Tests that click a button run a frame first.
class Panelist final : public Behaviour {
public:
    static const WiringTable& wiring() {
        // The table is handed out by reference, so its builder is static: it is made on the first
        // call and lives on for later ones.
        static const auto w = Wiring<Panelist>()
                                  .ref("panel", &Panelist::panel)
                                  .ref("label", &Panelist::label)
                                  .list("rows", &Panelist::rows)
                                  .value("count", &Panelist::count)
                                  .value("speed", &Panelist::speed)
                                  .value("title", &Panelist::title)
                                  .value("prices", &Panelist::prices)
                                  .op("Open", &Panelist::Open)
                                  .op("Pick", &Panelist::Pick);
        return w.table();
    }
    Ref<GameObject> panel;
    Ref<Text> label;
    std::vector<Ref<GameObject>> rows;
    // The -1 in count and speed tells a field the data did not reach from one it set, as the tests
    // use other values such as 3 and 2.5.
    int count = -1;
    float speed = -1;
    std::string title;
    std::vector<int> prices;
    // These counters are not in the table, so data cannot set them; only the operations change
    // them. picked keeps the arguments in the order of the calls, which lets a test check both.
    int opened = 0;
    std::vector<int> picked;
    void Open() { ++opened; }
    void Pick(int i) { picked.push_back(i); }
};

class ScreenLoader : public EngineTest {
protected:
    ScreenLoader() {
        types.add<Panelist>("Panelist");
        // Drops whatever was logged while the type was registered, so errorLines starts from zero
        // in each test.
        Log::clear();
    }
    // Builds `objects` (a JSON list) as a screen in a fresh scene.
    ScreenResult load(const std::string& objects) {
        // build returns the scene, so the loader's result comes out through this captured
        // variable. The list is pasted in unchecked between the braces, so malformed text reaches
        // the loader as the test wrote it.
        ScreenResult r;
        build([&](Scene& s) {
            r = loadScreenText(s, R"({"objects": )" + objects + "}", "test.json", types);
        });
        return r;
    }
    GameObject& find(const std::string& name) {
        // The lookup has to see inactive objects too, as the first test finds "hidden" this way. A
        // missing name throws, which ends the test with that name in the message instead of going
        // on with a null pointer.
        GameObject* o = scene().findAny(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    Panelist& panelist(const std::string& on = "menu") {
        // The component is dereferenced without a check, so the named object must carry a
        // Panelist.
        return *find(on).getComponent<Panelist>();
    }
    static int errorLines() {
        int n = 0;
        // Each comparison adds 1 for an error line and 0 for another level. The count covers the
        // lines since the last Log::clear.
        for (const auto& l : Log::lines()) n += l.level == LogLevel::Error;
        return n;
    }
    BehaviourTypes types;
};

TEST_F(ScreenLoader, BuildsElementsWithTheirLookAndCopies) {
    // The "level[{i}]" element stands for five objects. In its strings {i} counts from 0 and {i+1}
    // from 1, so copy 4 is captioned "5". The "each" list has a single entry, so only copy 0 gets
    // a caption and a star of its own.
    ScreenResult r = load(R"([
      {"name": "Canvas", "rect": [0, 0, 1280, 720], "color": [0, 0, 1, 1], "children": [
        {"name": "coins", "rect": [10, 20, 200, 40], "text": "0", "size": 30, "align": "left",
         "textColor": [1, 1, 0, 1]},
        {"name": "bar", "rect": [0, 0, 100, 10], "color": [1, 1, 1, 1], "fillMethod": "radial",
         "fillAmount": 0.25},
        {"name": "play", "rect": [100, 100, 300, 90], "color": [0, 1, 0, 1], "caption": "PLAY",
         "button": {"interactable": false}},
        {"name": "hidden", "active": false, "scale": [0, 0, 0]},
        {"name": "level[{i}]", "repeat": 5, "grid": [2, 100, 50], "rect": [10, 10, 80, 40],
         "caption": "{i+1}", "each": [{"caption": "first", "children": [{"name": "star{i}"}]}],
         "children": [{"name": "lock{i}"}]}
      ]}])");
    EXPECT_TRUE(r.read);
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(errorLines(), 0);

    Text& coins = *find("coins").getComponent<Text>();
    EXPECT_EQ(coins.text, "0");
    EXPECT_EQ(coins.fontSize, 30);
    EXPECT_EQ(coins.align, TextAlign::Left);
    EXPECT_EQ(coins.color.g, 1);
    EXPECT_EQ(find("coins").transform().parent(), &find("Canvas").transform());
    Image& bar = *find("bar").getComponent<Image>();
    EXPECT_EQ(bar.fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.25f);
    EXPECT_FALSE(find("play").getComponent<Button>()->interactable);
    // A caption becomes a separate object, named after its owner with "Label" added, and it takes
    // over the owner's width.
    EXPECT_EQ(find("playLabel").getComponent<Text>()->text, "PLAY");
    EXPECT_EQ(find("playLabel").getComponent<UiRect>()->rect.width, 300);
    EXPECT_FALSE(find("hidden").activeSelf());
    EXPECT_EQ(find("hidden").transform().localScale().x, 0);

    // Copies: names and captions by index, rects laid out two to a row, "each" merged in.
    struct Copy {
        int i;
        float x, y;
        const char* caption;
    };
    // The grid holds the column count and the steps right and down, added to the template's rect
    // at 10, 10. Copy 4 falls in column 4 % 2 = 0 and row 4 / 2 = 2, so x stays 10 and y is 10 + 2
    // * 50 = 110. Copy 1 is in column 1, so its x is 110.
    for (Copy c : {Copy{0, 10, 10, "first"}, Copy{1, 110, 10, "2"}, Copy{2, 10, 60, "3"},
                   Copy{4, 10, 110, "5"}}) {
        std::string name = "level[" + std::to_string(c.i) + "]";
        Rect rect = find(name).getComponent<UiRect>()->rect;
        EXPECT_EQ(rect.x, c.x) << name;
        EXPECT_EQ(rect.y, c.y) << name;
        EXPECT_EQ(find(name + "Label").getComponent<Text>()->text, c.caption) << name;
    }
    // Five copies take the indices 0 to 4, so index 5 must not exist.
    EXPECT_EQ(scene().findAny("level[5]"), nullptr);
    // Shared children first, then the copy's own.
    const Transform& first = find("level[0]").transform();
    ASSERT_EQ(first.childCount(), 3u);  // caption, shared, own
    EXPECT_EQ(first.child(1).gameObject().name(), "lock0");
    EXPECT_EQ(first.child(2).gameObject().name(), "star0");
    // Past the end of "each" a copy has just the caption and the shared "lock3".
    EXPECT_EQ(find("level[3]").transform().childCount(), 2u);
}

TEST_F(ScreenLoader, WiresFieldsByNameOwnSubtreeFirstWithAliasesListsAndValues) {
    // "mainPanel", "a" and "b" come after the element that refers to them, so wiring has to wait
    // until the whole list is built. "label" is missing from "wire" and is looked up by its field
    // name; two objects carry that name, which shows the order of the search.
    ScreenResult r = load(R"([
      {"name": "label", "text": "scene-wide"},
      {"name": "menu", "behaviours": [{"type": "Panelist",
         "wire": {"panel": "mainPanel", "rows": ["b", "a"]},
         "set": {"count": 3, "speed": 2.5, "title": "Hi", "prices": [0, 2000]}}],
       "children": [{"name": "deep", "children": [{"name": "label", "text": "own"}]}]},
      {"name": "mainPanel"}, {"name": "a"}, {"name": "b"}])");
    EXPECT_EQ(r.errors, 0);
    Panelist& p = panelist();
    ASSERT_TRUE(p.panel);
    EXPECT_EQ(p.panel->name(), "mainPanel");
    ASSERT_TRUE(p.label);
    EXPECT_EQ(p.label->text, "own");  // its own subtree wins over the earlier scene object
    // The list keeps the order written in "wire", b before a, not the order of the objects in the
    // file.
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0]->name(), "b");
    EXPECT_EQ(p.rows[1]->name(), "a");
    EXPECT_EQ(p.count, 3);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.title, "Hi");
    EXPECT_EQ(p.prices, (std::vector<int>{0, 2000}));
}

TEST_F(ScreenLoader, ListsExpandIndexedNamesAndNullLeavesAFieldEmptyOnPurpose) {
    // No object is called "panel" or "label" here, which would be an error for a field left out of
    // "wire"; the explicit null is what keeps the error count at 0. "rows" is left out, so its
    // name is tried with an index: rows[0], rows[1] and rows[2].
    ScreenResult r = load(R"([
      {"name": "menu", "behaviours": [{"type": "Panelist", "wire": {"panel": null, "label": null}}]},
      {"name": "rows[{i}]", "repeat": 3}])");
    EXPECT_EQ(r.errors, 0);
    EXPECT_FALSE(panelist().panel);
    ASSERT_EQ(panelist().rows.size(), 3u);
    EXPECT_EQ(panelist().rows[2]->name(), "rows[2]");
}

TEST_F(ScreenLoader, ButtonsCallTheirOperationsWithArgumentsOnTheNamedOrFirstBehaviour) {
    // The raw string needs the j delimiter because the text of the Pick click contains a closing
    // parenthesis followed by a quote, which would end a plain one.
    ScreenResult r = load(R"j([
      {"name": "rows[0]"},
      {"name": "menu", "behaviours": [{"type": "Panelist", "wire": {"panel": null, "label": null}}]},
      {"name": "other", "behaviours": [{"type": "Panelist", "wire": {"panel": null, "label": null}}]},
      {"name": "open", "rect": [0, 0, 10, 10], "click": "Panelist.Open"},
      {"name": "pick[{i}]", "repeat": 3, "rect": [0, 0, 10, 10], "click": "Panelist.Pick({i})"},
      {"name": "openOther", "rect": [0, 0, 10, 10], "click": "Panelist@other.Open"}])j");
    ASSERT_EQ(r.errors, 0);
    // A built scene starts in its next frame, so one frame runs before the first click.
    step(1);
    EXPECT_TRUE(find("open").getComponent<Button>()->click());
    // Copy 2 is pressed before copy 0, so the recorded {2, 0} shows that each copy kept its own
    // index as the argument.
    find("pick[2]").getComponent<Button>()->click();
    find("pick[0]").getComponent<Button>()->click();
    find("openOther").getComponent<Button>()->click();
    // Still 1 although "openOther" called Open as well: a click without "@" goes to the first
    // Panelist, on "menu", and the one with "@other" to the second.
    EXPECT_EQ(panelist().opened, 1);
    EXPECT_EQ(panelist().picked, (std::vector<int>{2, 0}));
    EXPECT_EQ(panelist("other").opened, 1);

    // A press after its behaviour is gone does nothing.
    destroy(*find("menu").getComponent<Panelist>());
    // The frame gives the engine the chance to carry out the destruction before the press. click
    // still returns true afterwards, so its result says that the button took the press, not that
    // an operation ran.
    step(1);
    EXPECT_TRUE(find("open").getComponent<Button>()->click());
}

TEST_F(ScreenLoader, FilesLoadedTogetherWireAcrossEachOther) {
    build([&](Scene& s) {
        // The click in the first text needs a behaviour from the second, and the second wires a
        // field to an object of the first. References can therefore be resolved only in finish,
        // after both texts are added.
        ScreenLoad load(s, types);
        load.addText(
            R"({"objects": [{"name": "open", "rect": [0,0,1,1], "click": "Panelist.Open"}]})",
            "first.json");
        // Panelist's "label" is not wired in the data, so it is found by name. The object needs a
        // Text component, as one without it would be an error for this field.
        s.create("label").addComponent<Text>();  // made by code between the files
        load.addText(R"({"objects": [{"name": "menu", "behaviours": [{"type": "Panelist",
            "wire": {"panel": "open"}}]}, {"name": "rows[0]"}]})",
                     "second.json");
        ScreenResult r = load.finish();
        EXPECT_TRUE(r.read);
        EXPECT_EQ(r.errors, 0);
    });
    step(1);
    find("open").getComponent<Button>()->click();
    EXPECT_EQ(panelist().opened, 1);
    EXPECT_TRUE(panelist().label);
}

// Each bad screen is logged with the file, the object's path and what is wrong; the rest
// of the screen is still there.
// `levels` elements, each the only child of the one before.
std::string nestedChildren(int levels) {
    // Two levels give [{"name": "n", "children": [{"name": "n", "children": []}]}]: the openings
    // pile up on the left, the same number of endings on the right, and the innermost list is
    // empty.
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += R"({"name": "n", "children": [)";
        close += "]}";
    }
    return "[" + open + close + "]";
}

TEST_F(ScreenLoader, BadDataIsLoggedWithFileAndPathAndTheRestIsBuilt) {
    // These two objects satisfy the fields "rows" and "label", which keeps unrelated wiring errors
    // out of a case. It is a fragment without brackets, to be joined into a list.
    const std::string ok = R"({"name": "rows[0]"}, {"name": "label", "text": ""})";
    // Left open right after the type, so a case can go on with "wire" or "set", or close the
    // element at once.
    const std::string menu = R"({"name": "menu", "behaviours": [{"type": "Panelist")";
    struct Case {
        std::string objects;
        std::string logged;
    };
    // Several pairs separate errors that look alike: a count of 1.5 is not whole, while 1e20 is
    // whole but outside 32 bits. An element whose name is no string is reported under the path
    // "?". The nesting case has 25 levels, one more than the bound.
    const Case cases[] = {
        {R"([{"name": "a", "colour": [1,1,1,1]}])", "test.json: a: unknown key \"colour\""},
        {R"([{"name": "a", "rect": [0, 0, 10]}])",
         "a: field 'rect' is not four numbers; no rect used"},
        {R"([{"name": "p", "children": [{"name": "a", "align": "middle", "text": ""}]}])",
         "p/a: field 'align' is not left, center or right"},
        {R"([{"text": "nameless"}])", "an element has no name"},
        {R"([{"name": "a", "behaviours": ["Dancer"]}])", "a: unknown behaviour kind \"Dancer\""},
        {"[" + menu + R"(}]}, {"name": "panel"}])",
         "menu.Panelist.label: no object named \"label\""},
        {"[" + menu + R"(, "wire": {"panle": "x"}}]}, {"name": "panel"}, )" + ok + "]",
         "menu.Panelist: \"wire\" names no wired field \"panle\""},
        {"[" + menu + R"(, "set": {"count": 1.5}}]}, {"name": "panel"}, )" + ok + "]",
         "menu.Panelist.count: the value is not a whole number"},
        {"[" + menu + R"(, "set": {"count": 1e20}}]}, {"name": "panel"}, )" + ok + "]",
         "menu.Panelist.count: the value is outside the 32-bit range"},
        {"[" + menu + R"(, "set": {"speed": true}}]}, {"name": "panel"}, )" + ok + "]",
         "menu.Panelist.speed: the value is not a number"},
        {"[" + menu + R"(, "set": {"prices": [1, "x"]}}]}, {"name": "panel"}, )" + ok + "]",
         "menu.Panelist.prices: the value is not a list of numbers"},
        {"[" + menu + R"(, "wire": {"panel": "label"}}]}, {"name": "rows[0]"}, {"name": "label"}])",
         "menu.Panelist.label: object \"label\" has no component of the field's kind"},
        {R"([{"name": "b", "click": "Panelist.Open"}])", "b: no \"Panelist\" in the scene"},
        {R"([{"name": "b", "click": "Dancer.Open"}])", "unknown behaviour kind \"Dancer\""},
        {"[" + menu + R"(}]}, {"name": "panel"}, )" + ok +
             R"(, {"name": "b", "click": "Panelist.Close"}])",
         "b: \"Panelist\" has no operation \"Close\""},
        {"[" + menu + R"(}]}, {"name": "panel"}, )" + ok +
             R"(, {"name": "b", "click": "Panelist.Pick"}])",
         "\"Panelist.Pick\" needs a whole-number argument"},
        {"[" + menu + R"(}]}, {"name": "panel"}, )" + ok +
             R"j(, {"name": "b", "click": "Panelist.Open(1)"}])j",
         "\"Panelist.Open\" takes no argument"},
        {"[" + menu + R"(}]}, {"name": "panel"}, )" + ok +
             R"j(, {"name": "b", "click": "Panelist.Pick(x)"}])j",
         "argument is not a whole number"},
        {R"([{"name": "b", "click": "Panelist@nobody.Open"}])", "names no object \"nobody\""},
        {R"([{"name": "r[{i}]", "repeat": 5000}])", "field 'repeat' is out of range (0 to 1000)"},
        {R"([{"name": 7, "repeat": 5000}])", "?: field 'repeat' is out of range"},
        {R"([{"name": "a", "color": [1e7, 0, 0, 1]}])",
         "a: field 'color' is out of range (0 to 1)"},
        {R"([{"name": "a", "text": "", "textColor": [1, 1, -0.5, 1]}])",
         "a: field 'textColor' is out of range (0 to 1)"},
        {R"([{"name": "a", "text": ")" + std::string(5000, 'x') + "\"}]",
         "a: field 'text' is longer than 4096 bytes; '' used"},
        {R"([{"name": "a", "caption": ")" + std::string(5000, 'x') + "\"}]",
         "a: field 'caption' is longer than 4096 bytes"},
        {nestedChildren(25),
         "n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n: children nested "
         "deeper than 24 levels; left out"},
        {R"([{"name": "a", "desktop": "hidden"}])", "a: \"desktop\" is not an object"},
        {R"([{"name": "a", "desktop": {"name": "b"}}])", "a: \"desktop\" cannot set \"name\""},
        {R"([{"name": "a", "desktop": {"colour": 1}}])", "a: \"desktop\" cannot set \"colour\""},
    };
    for (const Case& c : cases) {
        // Without this, a line from an earlier case could satisfy a later one: two of the cases
        // expect the same unknown kind "Dancer".
        Log::clear();
        ScreenResult r = load(c.objects);
        EXPECT_TRUE(r.read) << c.objects;
        // At least one, since a case may bring further errors with it; the search of the log below
        // ties the case to its own message.
        EXPECT_GE(r.errors, 1) << c.objects;
        EXPECT_TRUE(Log::contains(c.logged, LogLevel::Error))
            << "wanted: " << c.logged << "\nfor: " << c.objects;
    }
    // Up to the bound, every level is built.
    load(nestedChildren(24));
    // All the elements share one name, so the walk relies on the lookup returning the outermost.
    // It starts at 1 for that object, and 23 steps down through the first child make 24.
    const GameObject* deepest = &find("n");
    int levels = 1;
    while (deepest->transform().childCount() > 0) {
        deepest = &deepest->transform().child(0).gameObject();
        ++levels;
    }
    EXPECT_EQ(levels, 24);
    // The rest of a screen with one bad element is built.
    load(R"([{"name": "a", "colour": [1,1,1,1]}, {"name": "b", "text": "still here"}])");
    // The unknown key on "a" must not stop its sibling "b" from being built.
    EXPECT_EQ(find("b").getComponent<Text>()->text, "still here");
}

TEST_F(ScreenLoader, AnUnreadableOrMissingFileBuildsNothingAndSaysSo) {
    build([&](Scene& s) {
        // The list is cut off before its end, so the text does not parse and read is false. That
        // differs from the last load here, which is valid JSON of the wrong shape and is counted
        // as one error.
        ScreenResult r = loadScreenText(s, "{\"objects\": [", "broken.json", types);
        EXPECT_FALSE(r.read);
        // The test's data folder is fresh, so the file cannot be there. The message checked below
        // has only the file's name, although the full path is passed in.
        r = loadScreen(s, (dataPath() / "nowhere.json").string(), types);
        EXPECT_FALSE(r.read);
        r = loadScreenText(s, "[1, 2]", "list.json", types);
        EXPECT_EQ(r.errors, 1);
    });
    EXPECT_TRUE(Log::contains("screen broken.json is not valid JSON", LogLevel::Error));
    EXPECT_TRUE(Log::contains("screen nowhere.json not found", LogLevel::Error));
    EXPECT_TRUE(
        Log::contains("screen list.json: the file has no \"objects\" list", LogLevel::Error));
}

// Malformed screen files of every shape: each is logged as an error and never crashes,
// and a good element beside the bad one is still built.
TEST_F(ScreenLoader, MalformedElementsOfEveryShapeAreLoggedAndSkipped) {
    // Entries starting with a bracket are object lists; the first three are whole files. Some
    // numbers are valid JSON but do not fit their target: 1e39 and 1e300 exceed the range of a
    // float, and 99999999999 that of a 32-bit int.
    const char* cases[] = {
        R"(null)",
        R"(7)",
        R"({"name": "x"})",
        R"([null])",
        R"([[1, 2]])",
        R"([{"name": 5}])",
        R"([{"name": ""}])",
        R"([{"name": "a", "children": {"name": "c"}}])",
        R"([{"name": "a", "children": [null, 3]}])",
        R"([{"name": "a", "behaviours": "Panelist"}])",
        R"([{"name": "a", "behaviours": [7]}])",
        R"([{"name": "a", "behaviours": [{"type": 7}]}])",
        R"([{"name": "a", "rect": [1e39, 0, 10, 10]}])",
        R"([{"name": "a", "rect": "wide"}])",
        R"([{"name": "a", "position": [0, 0]}])",
        R"([{"name": "a", "scale": [1, "x", 1]}])",
        R"([{"name": "a", "color": [1, 1, 1]}])",
        R"([{"name": "a", "text": 5}])",
        R"([{"name": "a", "text": "t", "size": 1e20}])",
        R"([{"name": "a", "text": "t", "size": -3}])",
        R"([{"name": "a", "text": "t", "textColor": "red"}])",
        R"([{"name": "a", "sprite": 3}])",
        R"([{"name": "a", "sprite": "s", "fillAmount": "half"}])",
        R"([{"name": "a", "sprite": "s", "fillMethod": 2}])",
        R"([{"name": "a", "active": "yes"}])",
        R"([{"name": "a", "tag": 4}])",
        R"([{"name": "a", "button": 3}])",
        R"([{"name": "a", "button": true, "caption": 4}])",
        R"([{"name": "a", "button": true, "caption": "c", "captionSize": 1e30}])",
        R"([{"name": "a", "click": 12}])",
        R"j([{"name": "a", "click": "Panelist.Pick(99999999999)"}])j",
        R"([{"name": "r[{i}]", "repeat": 1e20}])",
        R"([{"name": "r[{i}]", "repeat": 2.5}])",
        R"([{"name": "r[{i}]", "repeat": true}])",
        R"([{"name": "r[{i}]", "repeat": -1}])",
        R"([{"name": "r[{i}]", "repeat": 2, "grid": [1e40, 0, 0]}])",
        R"([{"name": "r[{i}]", "repeat": 2, "grid": [0, 1, 1]}])",
        R"([{"name": "r[{i}]", "repeat": 2, "each": 5}])",
        R"([{"name": "r[{i}]", "repeat": 2, "each": [1, 2, 3]}])",
        R"([{"name": "a", "behaviours": [{"type": "Panelist", "set": {"count": "x"}}]}])",
        R"([{"name": "a", "behaviours": [{"type": "Panelist", "set": {"speed": 1e300}}]}])",
        R"([{"name": "a", "behaviours": [{"type": "Panelist", "set": []}]}])",
        R"([{"name": "a", "behaviours": [{"type": "Panelist", "wire": {"panel": 5}}]}])",
        R"([{"name": "a", "behaviours": [{"type": "Panelist", "wire": {"rows": [1]}}]}])",
    };
    for (const char* objects : cases) {
        SCOPED_TRACE(objects);
        Log::clear();
        ScreenResult r;
        build([&](Scene& s) {
            // Only a list is wrapped in an "objects" member. null, 7 and the lone object go in as
            // they are, to test a file whose top level is wrong.
            const std::string text =
                objects[0] == '[' ? std::string(R"({"objects": )") + objects + "}" : objects;
            r = loadScreenText(s, text, "bad.json", types);
            // The good element is a second text loaded into the same scene after the bad one. Its
            // result is not stored, so r still describes bad.json.
            if (objects[0] == '[')
                loadScreenText(s, R"({"objects": [{"name": "good", "text": "ok"}]})", "good.json",
                               types);
        });
        EXPECT_GE(errorLines(), 1);
        // A failure can show in two ways, as counted errors or as a file that was not read. An
        // unread file adds 1, so it passes even with an error count of 0.
        EXPECT_GE(r.errors + (r.read ? 0 : 1), 1);
        // The line must name bad.json, so an error logged about something else does not pass for
        // the expected one.
        EXPECT_TRUE(Log::contains("bad.json", LogLevel::Error));
        if (objects[0] == '[') {
            EXPECT_NE(scene().findAny("good"), nullptr);
        }
    }
}

TEST_F(ScreenLoader, NestedRepeatsStopAtTheObjectBudgetAndSaySoOnce) {
    // A thousand cubed asked for by a short file: the first ten thousand are built; the
    // budget is each file's own, so the next file of the same load builds in full.
    build([&](Scene& s) {
        // The load helper takes a single text, so this uses a ScreenLoad directly to put two files
        // in one load.
        ScreenLoad load(s, types);
        load.addText(
            R"({"objects": [{"name": "deep", "repeat": 1000, "children": [{"name":)"
            R"( "deep", "repeat": 1000, "children": [{"name": "deep", "repeat": 1000}]}]}]})",
            "deep.json");
        load.addText(R"({"objects": [{"name": "after"}]})", "after.json");
        load.finish();
    });
    int built = 0;
    // The three levels share the name "deep", so one comparison counts parents and children alike,
    // over every object of the engine. The list may hold null entries, hence the check.
    for (GameObject* o : engine.allObjects())
        if (o && o->name() == "deep") ++built;
    // Exactly the budget: the enclosing copies use it up just as the innermost ones do, and
    // "after" does not count against it.
    EXPECT_EQ(built, 10000);
    EXPECT_NE(scene().findAny("after"), nullptr);
    // The limit is reached inside nested repeats, each with copies still to make, yet only one
    // line may be logged.
    EXPECT_EQ(errorLines(), 1);
    EXPECT_TRUE(Log::contains("screen deep.json: ", LogLevel::Error));
    EXPECT_TRUE(Log::contains("more than 10000 objects; the rest of the file is left out",
                              LogLevel::Error));
}

TEST_F(ScreenLoader, ARepeatPastTheIntRangeIsRefusedNotWrapped) {
    // Cut to 32 bits, 4294967297 (2^32 + 1) and -4294967295 (-2^32 + 1) would both become 1 and
    // pass the range check, and 18446744073709551615 (2^64 - 1) would become -1. The check
    // therefore has to see the full value.
    for (const char* count : {"4294967297", "18446744073709551615", "-4294967295"}) {
        SCOPED_TRACE(count);
        Log::clear();
        load(std::string(R"([{"name": "r", "repeat": )") + count + "}]");
        // A count wrapped to 1 would have built a single "r", so its absence shows that the repeat
        // was refused.
        EXPECT_EQ(scene().findAny("r"), nullptr);
        EXPECT_TRUE(Log::contains("field 'repeat' is out of range (0 to 1000)", LogLevel::Error));
    }
}

}  // namespace
}  // namespace nw::test
