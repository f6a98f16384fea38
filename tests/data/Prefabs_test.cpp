// The object loader through prefab files: what a file builds, how a bad one is reported
// (one line naming the file, the object and the field) while the rest is built, and the
// rules that keep one placement from reaching into another.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/BehaviourTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Wiring.h"
#include "platform/data/Prefabs.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

// A behaviour with one field of each kind the files wire.
class Probe final : public Behaviour {
public:
    // Filled from the file's wire block by object name; the lookup stays inside the placement the
    // behaviour came from.
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> items;
    float speed = 0;
    // Holds a prefab to build later: the file gives its name under set, and instantiate makes the
    // object.
    Template spawn;
    std::vector<Template> spawns;

    // Maps the names used in a file's wire and set blocks to the members they fill. The table is
    // built on the first call and kept in a static, so the returned reference stays valid between
    // calls.
    static const WiringTable& wiring() {
        static const auto w = Wiring<Probe>()
                                  .ref("target", &Probe::target)
                                  .list("items", &Probe::items)
                                  .value("speed", &Probe::speed)
                                  .prefab("spawn", &Probe::spawn)
                                  .prefabs("spawns", &Probe::spawns);
        return w.table();
    }
};

// The registry shared by the libraries here, built once on first use. Its strings are what a file
// writes as a behaviour's type; one not added, such as Ghost below, is reported as unknown.
const BehaviourTypes& types() {
    static const BehaviourTypes t = [] {
        BehaviourTypes b;
        b.add<Probe>("Probe");
        return b;
    }();
    return t;
}

// Gives each test an empty scene, a prefabs folder and a library over that folder. A test writes
// JSON with write, builds it with place, and reads what was reported through errors. Tests that
// rewrite a file under the same name make their own library for each version, so that nothing the
// shared one has read is reused.
class PrefabFiles : public EngineTest {
protected:
    PrefabFiles() {
        folder = dataPath() / "prefabs";
        // Makes missing parent folders too and accepts one that is already there, so no check is
        // needed first.
        std::filesystem::create_directories(folder);
        build([](Scene&) {});
    }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a following place reads it. A file of the same name is overwritten.
        std::ofstream(folder / (name + ".json")) << text;
    }
    GameObject* place(const std::string& name, Vec3 at = {}, Quat turn = {}) {
        return prefabs.place(scene(), name, nullptr, at, turn);
    }
    // Copies the text of the error-level lines in the log and leaves out the other levels; call
    // Log::clear first to see one placement's errors alone.
    static std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const LogLine& l : Log::lines())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }

    std::filesystem::path folder;
    // Initialised before the constructor body runs, when folder is still empty and the directory
    // may not exist, so the path is spelled out again here.
    Prefabs prefabs{(dataPath() / "prefabs").string(), types()};
};

TEST_F(PrefabFiles, AFileBuildsItsTreeWithItsPartsAndWiring) {
    write("gate", R"({"materials": {"paint": {"color": [1, 0, 0, 1]}},
      "objects": [{"name": "gate", "tag": "Gate", "position": [0, 1, 0],
        "collider": {"size": [4, 2, 1], "trigger": true},
        "rigidbody": {"mass": 5, "kinematic": true},
        "behaviours": [{"type": "Probe", "wire": {"target": "post", "items": true},
                        "set": {"speed": 3}}],
        "children": [
          {"name": "post", "scale": [0.5, 2, 0.5], "mesh": "box", "material": "paint"},
          {"name": "items[{i}]", "repeat": 3, "position": [-2, 0, 0], "step": [2, 0, 0]}]}]})");
    Log::clear();
    // The file puts the gate at (0, 1, 0); the placing adds (10, 0, 0), and the turn about Y
    // leaves the height alone, giving (10, 1, 0).
    GameObject* gate = place("gate", {10, 0, 0}, Quat::euler(0, 90, 0));
    ASSERT_NE(gate, nullptr);
    // The streamed part is evaluated only when the check fails, so front is not called on an empty
    // list.
    EXPECT_TRUE(errors().empty()) << errors().front();
    EXPECT_EQ(gate->tag(), "Gate");
    // The file's root pose is taken relative to where the prefab is put.
    EXPECT_NEAR(gate->transform().position().y, 1, 1e-5f);
    EXPECT_NEAR(gate->transform().position().x, 10, 1e-5f);
    auto* box = gate->getComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->size, (Vec3{4, 2, 1}));
    EXPECT_TRUE(gate->getComponent<Rigidbody>()->isKinematic);
    auto* probe = gate->getComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 3);
    ASSERT_TRUE(probe->target);
    EXPECT_EQ(probe->target->name(), "post");
    // Wiring items to true gathers the repeated copies, which stand at x = -2 + 2i: -2, 0 and 2 in
    // the gate's frame.
    ASSERT_EQ(probe->items.size(), 3u);
    // Copies step along the gate's own X, which the 90 degree turn points along world -Z.
    EXPECT_NEAR(probe->items[2]->transform().position().z, -2, 1e-4f);
    EXPECT_EQ(probe->target->getComponent<MeshRenderer>()->sharedMaterial()->color(),
              (Color{1, 0, 0, 1}));
}

// Each kind of light, with its colour and strength read alike for all.
TEST_F(PrefabFiles, ALightIsALampASpotOrASun) {
    // The kind is pasted into the JSON with its own comma, so the first row leaves the key out and
    // shows that a point lamp is the default.
    const struct {
        const char* kind;
        LightType type;
    } kinds[] = {{"", LightType::Point},
                 {R"("kind": "point", )", LightType::Point},
                 {R"("kind": "spot", )", LightType::Spot},
                 {R"("kind": "directional", )", LightType::Directional}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // lit.json is rewritten for each kind, so each needs a library that has not read it yet.
        Prefabs fresh(folder.string(), types());
        write("lit", std::string(R"({"objects": [{"name": "lit", "light": {)") + k.kind +
                         R"("color": [1, 0.5, 0, 1], "intensity": 0.9}}]})");
        Log::clear();
        GameObject* lit = fresh.place(scene(), "lit", nullptr, {}, Quat{});
        ASSERT_NE(lit, nullptr);
        EXPECT_TRUE(errors().empty()) << errors().front();
        auto* light = lit->getComponent<Light>();
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->type, k.type);
        EXPECT_EQ(light->color, (Color{1, 0.5f, 0, 1}));
        EXPECT_FLOAT_EQ(light->intensity, 0.9f);
    }
}

TEST_F(PrefabFiles, NamesResolveInsideEachPlacementOnly) {
    write("pair", R"({"objects": [{"name": "pair",
        "behaviours": [{"type": "Probe", "wire": {"target": "mark"}}],
        "children": [{"name": "mark"}]}]})");
    scene().create("mark");  // an object of the same name elsewhere in the scene
    GameObject* a = place("pair");
    GameObject* b = place("pair");
    ASSERT_TRUE(a && b);
    // Checks the parent and not the name, as the stray mark and the other placement's mark have
    // the same name and would pass a name check.
    EXPECT_EQ(&a->getComponent<Probe>()->target->transform().parent()->gameObject(), a);
    EXPECT_EQ(&b->getComponent<Probe>()->target->transform().parent()->gameObject(), b);
}

TEST_F(PrefabFiles, MaterialsAreSharedBetweenPlacementsUnlessTheFileAsksForItsOwn) {
    write("two", R"({"materials": {"shared": {"color": [0, 1, 0, 1]},
                                    "mine": {"color": [0, 0, 1, 1], "own": true}},
      "objects": [{"name": "two", "children": [
        {"name": "a", "mesh": "box", "material": "shared"},
        {"name": "b", "mesh": "box", "material": "mine"}]}]})");
    GameObject* first = place("two");
    GameObject* second = place("two");
    ASSERT_TRUE(first && second);
    // Gives the material itself, so the checks compare identity: both copies of mine are blue, yet
    // must be two materials.
    auto mat = [](GameObject* o, const char* child) {
        return o->transform()
            .find(child)
            ->gameObject()
            .getComponent<MeshRenderer>()
            ->sharedMaterial();
    };
    EXPECT_EQ(mat(first, "a"), mat(second, "a"));
    EXPECT_NE(mat(first, "b"), mat(second, "b"));
}

TEST_F(PrefabFiles, PrefabFieldsAndNestedPrefabsBuildFromTheirOwnFiles) {
    write("spark", R"({"objects": [{"name": "spark", "tag": "Spark"}]})");
    write("holder", R"({"objects": [{"name": "holder",
        "behaviours": [{"type": "Probe", "set": {"spawn": "spark",
                                                  "spawns": {"prefab": "spark", "repeat": 4}}}],
        "children": [{"name": "inner", "prefab": "spark", "position": [0, 2, 0]}]}]})");
    Log::clear();
    GameObject* holder = place("holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(errors().empty()) << errors().front();
    Transform* inner = holder->transform().find("inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->gameObject().tag(), "Spark");  // the nested file's tag, under our name
    // The position comes from the entry in holder; spark.json gives none.
    EXPECT_NEAR(inner->localPosition().y, 2, 1e-5f);
    auto* probe = holder->getComponent<Probe>();
    // The object form with repeat puts the same prefab in the list four times.
    EXPECT_EQ(probe->spawns.size(), 4u);
    ASSERT_TRUE(probe->spawn);
    GameObject& made = instantiate(probe->spawn, {5, 0, 5}, Quat{});
    EXPECT_EQ(made.tag(), "Spark");
    EXPECT_EQ(made.transform().position(), (Vec3{5, 0, 5}));
}

// Each bad file gives its one line naming file, object and field; the object is still
// built (or, when the file itself is unusable, nothing is).
TEST_F(PrefabFiles, ABadFileIsReportedInOneLineAndTheRestIsBuilt) {
    std::string deep = R"({"name": "n"})";
    // Each round wraps the tree in one more parent: the leaf and 24 wraps make 25 levels, one over
    // the limit, so just the innermost object is dropped.
    for (int i = 0; i < 24; ++i) deep = R"({"name": "n", "children": [)" + deep + "]}";
    deep = R"({"objects": [)" + deep + "]}";  // 25 levels
    struct Case {
        // Not owned: the last row points into deep, which must stay alive and unchanged while the
        // table is used.
        const char* text;
        std::string line;  // part of the one expected error line
        bool built;
    };
    // Rows fall into two groups. A bad field, key or name costs only itself: scale falls back to
    // (1, 1, 1), an unreadable repeat to 0, an unknown light kind to a point lamp, and the object
    // still comes out. Broken JSON, two root objects or a root with no name leaves nothing to
    // build. The prefab that contains itself is cut off by the nesting limit of 8 instead of
    // recursing without end.
    const Case cases[] = {
        {R"({"objects": [{"name": "p", "scale": [1, "x", 1]}]})",
         "prefabs/p.json: p: field 'scale' is not three numbers; (1, 1, 1) used", true},
        {R"({"objects": [{"name": "p", "children": [{"name": "c", "position": [0, 1e9, 0]}]}]})",
         "prefabs/p.json: p/c: field 'position' is out of range", true},
        {R"({"objects": [{"name": "p", "colour": [1, 1, 1, 1]}]})",
         "prefabs/p.json: p: unknown key \"colour\"; ignored", true},
        {R"({"objects": [{"name": "p", "collider": {"shape": "cone"}}]})",
         "prefabs/p.json: p.collider: field 'shape' is not box, sphere or capsule", true},
        {R"({"objects": [{"name": "p", "rigidbody": {"mass": -1}}]})",
         "prefabs/p.json: p.rigidbody: field 'mass' is out of range", true},
        {R"({"objects": [{"name": "p", "sound": "trumpet"}]})",
         "prefabs/p.json: p.sound: field 'clip' names no clip of the game ('trumpet')", true},
        {R"({"objects": [{"name": "p", "car": {"colour": "white"}}]})",
         "prefabs/p.json: p.car: field 'colour' is not four numbers", true},
        {R"({"objects": [{"name": "p", "arcadeCar": {"style": "truck"}}]})",
         "prefabs/p.json: p.arcadeCar: field 'style' is not hatch, saloon, coupe, sports, suv or "
         "estate",
         true},
        {R"({"objects": [{"name": "p", "light": {"kind": "sun"}}]})",
         "prefabs/p.json: p.light: field 'kind' is not \"point\", \"spot\" or \"directional\"; "
         "a point lamp used",
         true},
        {R"({"objects": [{"name": "p", "camera": {"far": 0}}]})",
         "prefabs/p.json: p.camera: field 'far' is out of range", true},
        {R"({"objects": [{"name": "p", "mesh": "teapot"}]})",
         "prefabs/p.json: p: field 'mesh' is not box", true},
        {R"({"objects": [{"name": "p", "mesh": "box", "material": "gold"}]})",
         "prefabs/p.json: p: field 'material' names no material of the file ('gold')", true},
        {R"({"objects": [{"name": "p", "behaviours": ["Ghost"]}]})",
         "prefabs/p.json: p: unknown behaviour kind \"Ghost\"", true},
        {R"({"objects": [{"name": "p", "behaviours": [{"type": "Probe", "wire": {"target": "x"}}]}]})",
         "prefabs/p.json: p.Probe.target: no object named \"x\"", true},
        {R"({"objects": [{"name": "p", "behaviours": [{"type": "Probe", "set": {"speed": "fast"}}]}]})",
         "prefabs/p.json: p.Probe.speed: the value", true},
        {R"({"objects": [{"name": "p", "behaviours": [{"type": "Probe", "set": {"spawn": "nope"}}]}]})",
         "prefabs/p.json: p.Probe.spawn: cannot be built (prefabs/nope.json: no such prefab)",
         true},
        {R"({"objects": [{"name": "p", "children": [{"name": "c", "repeat": 5000}]}]})",
         "prefabs/p.json: p/c: field 'repeat' is out of range (0 to 1000); 0 used", true},
        {R"({"objects": [{"name": "p", "children": [{"name": "c", "repeat": "3"}]}]})",
         "prefabs/p.json: p/c: field 'repeat' is not a number; 0 used", true},
        {R"({"objects": [{"name": "p", "children": [{"name": "again", "prefab": "p"}]}]})",
         // eight copies inside the first, and the ninth refused
         "prefabs/p.json: p/again/again/again/again/again/again/again/again/again: prefabs nest "
         "deeper than 8; an empty object used",
         true},
        {R"({"objects": [{"name": "p"}, {"name": "q"}]})",
         "prefabs/p.json: field 'objects' is not a list of one object; nothing built", false},
        {R"({"objects": [{"name": "p")", "prefabs/p.json: not valid JSON; nothing built", false},
        {R"({"objects": [{"tag": "x"}]})", "prefabs/p.json: ?: an element has no name", false},
        {deep.c_str(),
         "n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n/n: children nested deeper than 24 "
         "levels; left out",
         true},
    };
    for (const Case& c : cases) {
        Prefabs fresh(folder.string(), types());  // reads the file anew
        // Written after the library is made: the file is read when it is needed, not at
        // construction.
        write("p", c.text);
        Log::clear();
        GameObject* p = fresh.place(scene(), "p", nullptr, {}, Quat{});
        const std::vector<std::string> lines = errors();
        EXPECT_EQ(p != nullptr, c.built) << c.text;
        // Asserted, not expected, because lines[0] is read next. Exactly one line also means that
        // a fault does not set off further reports.
        ASSERT_EQ(lines.size(), 1u) << c.text << (lines.empty() ? "" : "\n" + lines.back());
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        // The library's own count must agree with the log.
        EXPECT_EQ(fresh.errors(), 1) << c.text;
    }
}

TEST_F(PrefabFiles, ANameThatIsNotPlainOrAMissingFileBuildsNothing) {
    write("real", R"({"objects": [{"name": "real"}]})");
    // The first name leads back to a file that exists, so it must be refused for its form and not
    // for being absent.
    for (const char* name : {"../prefabs/real", "missing", ""}) {
        Log::clear();
        EXPECT_EQ(place(name), nullptr) << name;
        EXPECT_FALSE(prefabs.has(name)) << name;
        // Both calls ran since the log was cleared, yet one line is wanted: a failed lookup is not
        // reported twice.
        EXPECT_EQ(errors().size(), 1u) << name;
    }
    EXPECT_TRUE(prefabs.has("real"));
    // Names come without the .json, and the failed lookups above add nothing to the list.
    EXPECT_EQ(prefabs.names(), (std::vector<std::string>{"real"}));
}

// Each mission build makes a library of its own over the same folder: a file read by an
// earlier one is built as it now is, and its problems are reported again.
TEST_F(PrefabFiles, ALaterLibraryBuildsTheFileAsItNowIsAndReportsItsProblemsAgain) {
    const std::string tagged = R"({"extra": 1, "objects": [{"name": "p", "tag": "A"}]})";
    // The second A finds the file with the same bytes as before and must still report; B finds it
    // changed.
    for (const char* tag : {"A", "A", "B"}) {
        SCOPED_TRACE(tag);
        std::string text = tagged;
        // find gives the opening quote, so + 1 is the letter. With the size kept equal, a check by
        // size alone would miss the change.
        text[text.find("\"A\"") + 1] = *tag;  // the same size, other bytes
        write("p", text);
        Log::clear();
        // Made inside the loop, as each library starts its own error count and has to report the
        // unknown key itself.
        Prefabs library((dataPath() / "prefabs").string(), types());
        GameObject* p = library.place(scene(), "p", nullptr, {}, {});
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->tag(), tag);
        EXPECT_EQ(library.errors(), 1);
        EXPECT_TRUE(Log::contains("prefabs/p.json: unknown key \"extra\"", LogLevel::Error));
    }
}

}  // namespace
}  // namespace nw::test
