// The object loader: builds scene objects from the JSON of an object file, each key
// checked. Prefab files (Prefabs.h) and screen files (ScreenLoader.h) use it: a screen adds
// its interface keys through ElementKeys and wires by its own rules (BuildRules).
//
// An element:
//   "name"        required; "{i}" and "{i+N}" take the index inside a "repeat"
//   "position", "rotation" (Euler degrees), "scale"   [x, y, z] of the local pose
//   "tag", "active" (default true)
//   "prefab"      builds that prefab file's tree here, under this element's name and pose
//   "car"         the object is a car of the vehicle package: {"colour", "length", "width",
//                 "height", "mass", "engineTorque", "maxspeed", "parked" (its own keys never
//                 drive it)}
//   "arcadeCar"   the object is a car of the arcade package: {"colour", "length", "width",
//                 "height", "mass", "carPower", "LimitForwardSpeed", "driver", "police"}
//   "mesh"        "box", "cylinder", "sphere", "wedge", "plane", "torus", or
//                 {"shape": ..., "segments": n, "radius": r, "thickness": t}
//   "material"    a name from the file's "materials", or a material object: "color"
//                 [r, g, b, a], "texture", "textureScale" [u, v], "own" (a copy per build,
//                 for materials a behaviour changes)
//   "collider"    {"shape": "box" | "sphere" | "capsule", "size", "center", "radius",
//                 "height", "direction" (0, 1, 2), "trigger"}
//   "rigidbody"   {"mass", "drag", "kinematic", "gravity", "centerOfMass"}
//   "sound"       a clip name, or {"clip", "loop", "volume", "playOnAwake"}
//   "light"       {"color", "intensity", "range", "kind": "point" (default) | "spot" |
//                 "directional", "spotAngle", "onlyInTheDark"}: a spot and a directional
//                 light (a sun, the scene's first enabled one lighting it) shine along the
//                 object's forward axis; range and spotAngle do not touch a sun
//   "particles"   {"playOnAwake", "loop", "rate", "burst", "color", "speed", "spread",
//                 "gravity", "size", "lifetime"}
//   "animation"   {"default": clip, "clips": [{"name", "loop", "keys": [{"time",
//                 "position", "rotation", "scale"}]}]}
//   "behaviours"  ["Kind", {"type": "Kind", "wire": {...}, "set": {...}, "enabled": false}]:
//                 "wire" gives a field the object of that name ("name", ["item", ...], true
//                 for the field's own name, null for none); in a prefab an object field is
//                 wired only when "wire" names it, since a prop leaves some for the level to
//                 fill, and names are looked for in the behaviour's own subtree, then in the
//                 whole built tree, never elsewhere in the scene (BuildRules); a prefab field
//                 is set with a prefab name, a list of them or {"prefab": name, "repeat": n}
//   "children"    [element...]
//   "repeat": N   builds the element N times; "step": [dx, dy, dz] moves each copy's
//                 position; "each": [{...}, ...] merges per-copy keys into copy i
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/BehaviourTypes.h"
#include "platform/core/Scene.h"
#include "platform/data/DataFields.h"
#include "platform/render/CarLook.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace nw::objects {

using nlohmann::json;

// One object file, read and checked once: its root element and its materials.
struct ObjectFile {
    std::string label;  // "prefabs/wall.json" in log lines
    json root;
    std::map<std::string, json> materials;
};

// What a build needs from outside: other prefab files, by name.
struct FileSource {
    virtual ~FileSource() = default;
    // Null when the file cannot be used, with `why` ("prefabs/x.json: no such prefab").
    virtual std::shared_ptr<const ObjectFile> file(const std::string& name, std::string& why) = 0;
    virtual Template templateFor(const std::string& name, std::string& why) = 0;
    // Meshes and shared materials are kept across builds.
    virtual MeshPtr mesh(const std::string& key, const std::function<MeshPtr()>& make) = 0;
    virtual MaterialPtr sharedMaterial(const std::string& key) = 0;
    virtual void keepMaterial(const std::string& key, MaterialPtr m) = 0;
    virtual data::Issues& issues() = 0;
};

// A source's meshes and shared materials, kept in memory for the source's life.
struct KeptParts : FileSource {
    MeshPtr mesh(const std::string& key, const std::function<MeshPtr()>& make) override;
    MaterialPtr sharedMaterial(const std::string& key) override;
    void keepMaterial(const std::string& key, MaterialPtr m) override;

    std::map<std::string, MeshPtr> meshes;
    std::map<std::string, MaterialPtr> materials;
};

// "{i}" and "{i+N}" in every text of `j`.
void substitute(json& j, int i);

// How a build wires its behaviours and names its objects in log lines.
struct BuildRules {
    // Every object field is wired, by its own name unless "wire" says otherwise; when false
    // only the fields "wire" names are.
    bool wireAll = false;
    // Names not in the behaviour's own subtree are looked for in the whole scene (a screen
    // wires to code-made objects and to other files' objects); when false, only in the
    // built tree.
    bool searchScene = false;
    // Log paths start at the scene's root, not at the built tree's.
    bool fullPaths = false;
};

// The keys one kind of file adds to the elements (a screen's interface keys).
struct ElementKeys {
    virtual ~ElementKeys() = default;
    virtual bool knows(const std::string& key) const = 0;
    // The element as this device is to build it, when that differs from `e`.
    virtual std::optional<json> forDevice(const json& e, const std::string& where) = 0;
    // Whether a "repeat" of `e` can be laid out (its own keys checked and reported); then
    // each copy is placed.
    virtual bool repeatable(const json& e, const std::string& where) = 0;
    virtual void placeCopy(const json& e, json& copy, int i) = 0;
    // The parts its keys describe, after the pose and tag, before the behaviours.
    virtual void parts(const json& e, GameObject& o, const std::string& where) = 0;
};

// Builds object files into a scene and wires their behaviours.
class ObjectBuilder {
public:
    ObjectBuilder(Scene& s, const BehaviourTypes& types, FileSource& source, BuildRules rules = {},
                  ElementKeys* keys = nullptr)
        : scene_(s), types_(types), source_(source), rules_(rules), keys_(keys) {}

    // The root of `file`'s tree under `parent`, wired; null when the file has no usable root.
    GameObject* build(const ObjectFile& file, GameObject* parent);
    // Each element of `list` under `parent`, labelled as `file`; wired by finish(), so that
    // names resolve across everything added by then.
    void add(const json& list, const ObjectFile& file, GameObject* parent);
    void finish();
    // The first behaviour of that kind added by this builder, or null.
    Behaviour* firstAdded(const BehaviourTypes::Entry& entry) const;

    // Nested repeats multiply: a short file could ask for billions of objects. Past the
    // budget the rest is left out, said once.
    static constexpr int kMaxObjects = 10000;
    // Prefabs inside prefabs, as deep as this; deeper (a file that holds itself) is refused.
    static constexpr int kMaxNesting = 8;
    // Our deepest file nests children a handful of levels.
    static constexpr int kMaxLevels = 24;

private:
    struct PendingBehaviour {
        Ref<Behaviour> behaviour;
        const BehaviourTypes::Entry* entry;
        json data;
        GameObject* owner;
        std::string where;
        std::string file;
    };

    void error(const std::string& where, const std::string& message);
    bool room(const std::string& where);
    // `as` names the object instead of the element's own name (a prefab placed inside another).
    // `depth` counts prefabs inside prefabs, `level` children inside children.
    GameObject* element(const json& e, GameObject* parent, const ObjectFile& f, int depth,
                        int level, const std::string& as = "");
    void repeat(const json& e, GameObject* parent, const ObjectFile& f, int depth, int level);
    std::string pathOf(const GameObject* parent, const std::string& name) const;
    void pose(const json& e, GameObject& o, const std::string& where);
    // A "style" and "rims" colour for a car's modelled look.
    CarLook carLook(const json& c, const std::string& at);
    // The keys both car packages share: colour, look, length, width, height and mass.
    template <class Design>
    void readBody(const json& c, Design& design, const std::string& at);
    GameObject* car(const json& c, GameObject* parent, const std::string& name,
                    const std::string& where);
    GameObject* arcadeCar(const json& c, GameObject* parent, const std::string& name,
                          const std::string& where);

    // The content keys (ObjectParts.cpp).
    void mesh(const json& e, GameObject& o, const ObjectFile& f, const std::string& where);
    MaterialPtr material(const json& m, const ObjectFile& f, const std::string& where);
    void collider(const json& c, GameObject& o, const std::string& where);
    void rigidbody(const json& r, GameObject& o, const std::string& where);
    void sound(const json& a, GameObject& o, const std::string& where);
    void light(const json& l, GameObject& o, const std::string& where);
    void camera(const json& c, GameObject& o, const std::string& where);
    void particles(const json& p, GameObject& o, const std::string& where);
    void animation(const json& a, GameObject& o, const std::string& where);

    // Behaviours and their wiring (ObjectWiring.cpp).
    void behaviours(const json& list, GameObject& o, const ObjectFile& f, const std::string& where);
    void wire(PendingBehaviour& p);
    bool prefabField(PendingBehaviour& p, const WiringTable::Field& f, const json& v);
    GameObject* findFrom(GameObject* owner, const std::string& name) const;

    Scene& scene_;
    const BehaviourTypes& types_;
    FileSource& source_;
    BuildRules rules_;
    ElementKeys* keys_;
    GameObject* root_ = nullptr;
    bool oneRoot_ = false;  // a file of one root element, which cannot repeat
    std::vector<PendingBehaviour> pending_;
    std::vector<std::pair<Ref<Behaviour>, const BehaviourTypes::Entry*>> added_;
    int built_ = 0;
};

// "wall/brick3" for log lines.
std::string objectPath(const GameObject* parent, const std::string& name, const GameObject* top);

}  // namespace nw::objects
