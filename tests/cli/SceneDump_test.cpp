// The scene dump of a small scene built here: order, paths, activity, world positions and
// the interface fields, and writing it to a file.
#include <gtest/gtest.h>

#include "CliTestFiles.h"
#include "EngineFixture.h"
#include "SceneDump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

using cli_test::EngineTest;
using nlohmann::json;

// Builds one small scene before each test and checks the JSON that dumpScenes and writeSceneDump
// make of it. SetUp creates seven objects, moves two of them to the persistent scene and runs two
// frames; the tests then look objects up by path through entry(). The expected paths, positions,
// rects and times all follow from the values in SetUp, so a change there has to be carried into
// the tests.
class SceneDump : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->buildScene("dumped", [](nw::Scene& s) {
            auto& keepLater = s.create("keepLater");
            auto& canvas = s.create("Canvas");
            canvas.transform().setPosition({1, 2, 3});
            auto& label = s.create("label", &canvas);
            // With the canvas at (1, 2, 3), this local offset gives the world position (2, 2, 3)
            // that the dump must show.
            label.transform().setLocalPosition({1, 0, 0});
            label.addComponent<nw::Text>().text = "Hi";
            auto& bar = s.create("bar", &canvas);
            bar.addComponent<nw::Image>().fillAmount = 0.25f;
            bar.setActive(false);
            // The knob is not switched off itself, so an inactive entry for it can come from its
            // parent alone.
            s.create("knob", &bar);
            auto& go = s.create("go", &canvas);
            go.addComponent<nw::Button>().interactable = false;
            go.setTag("Player");
            canvas.addComponent<nw::UiRect>().rect = {100, 50, 600, 400};
            // The position is relative to the canvas rect: 100 + 10 = 110 and 50 + 20 = 70, with
            // the size kept at 100 by 30.
            go.addComponent<nw::UiRect>().rect = {10, 20, 100, 30};
            auto& keepFirst = s.create("keepFirst");
            // Moved in the reverse of creation order: the dump still lists creation order.
            nw::dontDestroyOnLoad(keepFirst);
            nw::dontDestroyOnLoad(keepLater);
        });
        // A step of 0.5 s is over the frame cap, so two frames advance the time by 2/3 s and not
        // by 1 s.
        engine->runFrames(2, 0.5f);
    }
    // Returns a reference into the dump, so the dump must outlive it; passing a temporary would
    // leave it dangling.
    static const json& entry(const json& dump, const std::string& path) {
        for (const json& o : dump["objects"])
            if (o["path"] == path) return o;
        // Static, so that the reference returned for a missing path stays valid. The failure is
        // recorded with ADD_FAILURE because the ASSERT macros cannot be used in a function that
        // returns a value.
        static const json none;
        ADD_FAILURE() << "no " << path;
        return none;
    }
};

TEST_F(SceneDump, ListsPersistentThenActiveObjectsInCreationOrder) {
    json d = nw::app::dumpScenes(*engine);
    std::vector<std::string> paths;
    for (const json& o : d["objects"]) paths.push_back(o["path"]);
    std::vector<std::string> expected = {"keepLater",    "keepFirst",  "Canvas",
                                         "Canvas/label", "Canvas/bar", "Canvas/bar/knob",
                                         "Canvas/go"};
    EXPECT_EQ(paths, expected);
    EXPECT_EQ(entry(d, "keepLater")["scene"], "DontDestroyOnLoad");
    EXPECT_EQ(entry(d, "Canvas")["scene"], "dumped");
    EXPECT_EQ(d["scene"]["name"], "dumped");
    // A scene made with buildScene reports -1 as its build index.
    EXPECT_EQ(d["scene"]["buildIndex"], -1);
    EXPECT_EQ(d["frame"], 2);
    EXPECT_DOUBLE_EQ(d["time"].get<double>(), 2 * (1 / 3.0f));  // frames are capped at 1/3 s
}

TEST_F(SceneDump, ObjectFields) {
    json d = nw::app::dumpScenes(*engine);
    const json& label = entry(d, "Canvas/label");
    EXPECT_EQ(label["active"], true);
    EXPECT_EQ(label["tag"], "Untagged");
    EXPECT_EQ(label["position"], json({2.0, 2.0, 3.0}));  // world, through the parent
    EXPECT_EQ(label["text"], "Hi");
    // Fields of components the object lacks are left out of its entry altogether, not written as
    // null; the label has a Text but no Image, Button or UiRect.
    EXPECT_FALSE(label.contains("fill"));
    EXPECT_FALSE(label.contains("interactable"));

    const json& bar = entry(d, "Canvas/bar");
    EXPECT_EQ(bar["active"], false);
    EXPECT_DOUBLE_EQ(bar["fill"].get<double>(), 0.25);
    EXPECT_EQ(entry(d, "Canvas/bar/knob")["active"], false);  // inactive through its parent

    const json& go = entry(d, "Canvas/go");
    EXPECT_EQ(go["interactable"], false);
    EXPECT_EQ(go["tag"], "Player");
    // Where a click lands: in the layout, through the parent element.
    EXPECT_EQ(go["rect"], json({110.0, 70.0, 100.0, 30.0}));
    EXPECT_FALSE(label.contains("rect"));

    const json& plain = entry(d, "Canvas");
    EXPECT_FALSE(plain.contains("text"));
    EXPECT_EQ(plain["position"], json({1.0, 2.0, 3.0}));
}

TEST_F(SceneDump, WritesTheFileAndSurvivesBrokenText) {
    // The bytes ff and fe cannot occur in UTF-8, and the json library's dump() throws on such text
    // by default. The writer has to cope with it: the file must still parse, list all seven
    // objects and keep the readable start of the text.
    nw::GameObject::find("label")->getComponent<nw::Text>()->text = "bad \xff\xfe utf-8";
    cli_test::TempDir dir;
    std::string why;
    std::string path = dir.file("dump.json");
    ASSERT_TRUE(nw::app::writeSceneDump(*engine, path, why)) << why;
    json back = json::parse(cli_test::readFile(path));
    EXPECT_EQ(back["objects"].size(), 7u);
    EXPECT_EQ(entry(back, "Canvas/label")["text"].get<std::string>().rfind("bad ", 0), 0u);

    // A folder that does not exist gives false and a reason naming the path, with no exception.
    EXPECT_FALSE(nw::app::writeSceneDump(*engine, dir.file("no/such/dir/dump.json"), why));
    EXPECT_NE(why.find("no/such/dir/dump.json"), std::string::npos);
}
