// Building an object file's elements: names, poses, tags, copies made by "repeat" and
// prefabs inside prefabs, each key checked; the content keys are in ObjectParts.cpp and
// the behaviours in ObjectWiring.cpp.
#include "platform/data/ObjectBuild.h"

#include <cstdlib>

namespace nw::objects {

namespace {

// Used only to report unknown keys. A key missing from here, and not known to `keys_`, is reported
// as ignored even if element() reads it, so a new key has to be added in both places.
const std::set<std::string> kElementKeys = {
    "name",   "position",  "rotation",  "scale",      "tag",       "active",
    "prefab", "mesh",      "material",  "collider",   "rigidbody", "sound",
    "light",  "particles", "animation", "behaviours", "children",  "repeat",
    "step",   "each",      "car",       "arcadeCar",  "camera",    "fadeInTheWay"};

// Poses stay within the game's 2000 m world; scales within what a prop can be.
constexpr data::Range kPlace{-2000, 2000};
constexpr data::Range kAngle{-3600, 3600};
constexpr data::Range kScale{-1000, 1000};

}  // namespace

// Walks from `parent` upwards, putting each name in front, and stops after `top`, which is
// included. For "brick3" under "wall" it gives "wall/brick3". With a null `top` it runs to the
// outermost ancestor, and with a null parent it is the name alone.
std::string objectPath(const GameObject* parent, const std::string& name, const GameObject* top) {
    std::string p = name;
    for (const Transform* t = parent ? &parent->transform() : nullptr; t; t = t->parent()) {
        p = t->gameObject().name() + "/" + p;
        if (&t->gameObject() == top) break;
    }
    return p;
}

// Fills in the copy number throughout a value, through nested lists and objects. Only values
// change, never keys. With i = 2, "wheel{i}" becomes "wheel2" and "wheel{i+1}" becomes "wheel3".
void substitute(json& j, int i) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The search resumes one past the last match, so a placeholder left as written is passed
        // over and the loop moves on.
        for (size_t at = s.find("{i"); at != std::string::npos; at = s.find("{i", at + 1)) {
            size_t close = s.find('}', at);
            // With no closing brace after this point, no later placeholder can be complete either.
            if (close == std::string::npos) break;
            const std::string inner = s.substr(at + 2, close - at - 2);
            long add = 0;
            if (!inner.empty()) {
                // "+N" with N a small whole number; anything else is left as written.
                char* end = nullptr;
                add = inner[0] == '+' ? std::strtol(inner.c_str() + 1, &end, 10) : 0;
                // The size limit allows the plus sign and six more characters, so at most 999999
                // is added; a longer run is refused before its value is used. "{index}" gives
                // "ndex", which has no plus, and stays as it is.
                if (inner[0] != '+' || !end || *end || inner.size() > 7) continue;
            }
            const std::string value = std::to_string(i + add);
            s.replace(at, close - at + 1, value);
        }
        // The result stays a text: "{i}" becomes "2", not the number 2, so it cannot fill a
        // numeric field.
        j = s;
    } else if (j.is_array() || j.is_object()) {
        for (auto& v : j) substitute(v, i);
    }
}

MeshPtr KeptParts::mesh(const std::string& key, const std::function<MeshPtr()>& make) {
    // operator[] adds an empty entry for a new key. If `make` returns null the entry stays empty,
    // and the next request for the key calls `make` again.
    MeshPtr& m = meshes[key];
    if (!m) m = make();
    return m;
}

MaterialPtr KeptParts::sharedMaterial(const std::string& key) {
    MaterialPtr& m = materials[key];
    // Only "default" is made on demand. Any other key gives null until keepMaterial() has stored
    // something under it.
    if (!m && key == "default") m = std::make_shared<Material>("default", Color::white());
    return m;
}

void KeptParts::keepMaterial(const std::string& key, MaterialPtr m) {
    materials[key] = std::move(m);
}

void ObjectBuilder::error(const std::string& where, const std::string& message) {
    source_.issues().report(where + ": " + message);
}

bool ObjectBuilder::room(const std::string& where) {
    if (built_ < kMaxObjects) return true;
    // Reports once: the first refusal pushes built_ past the limit, so later calls return false
    // silently. This only tests for room; the counting happens where an object is made.
    if (built_ == kMaxObjects) {
        error(where, "more than " + std::to_string(kMaxObjects) +
                         " objects; the rest of the file is left out");
        ++built_;
    }
    return false;
}

GameObject* ObjectBuilder::build(const ObjectFile& file, GameObject* parent) {
    root_ = nullptr;
    built_ = 0;
    // While this is set, element() takes the first object it makes as root_, and refuses a
    // "repeat" before there is one.
    oneRoot_ = true;
    GameObject* root = element(file.root, parent, file, 0, 0);
    oneRoot_ = false;
    // Runs after the whole tree exists, so wiring can refer to objects that come later in the
    // file.
    finish();
    return root;
}

// Unlike build(), this leaves the wiring undone: pending_ waits until finish() is called. As
// oneRoot_ is false, root_ stays null and paths run up to the outermost ancestor.
void ObjectBuilder::add(const json& list, const ObjectFile& file, GameObject* parent) {
    root_ = nullptr;
    built_ = 0;
    oneRoot_ = false;
    for (const auto& e : list) element(e, parent, file, 0, 0);
}

void ObjectBuilder::finish() {
    for (auto& p : pending_) wire(p);
    // Emptied so that a second finish() does not wire the same entries again.
    pending_.clear();
}

Behaviour* ObjectBuilder::firstAdded(const BehaviourTypes::Entry& entry) const {
    for (const auto& [b, e] : added_)
        if (e == &entry && b) return b.get();
    return nullptr;
}

std::string ObjectBuilder::pathOf(const GameObject* parent, const std::string& name) const {
    return objectPath(parent, name, rules_.fullPaths ? nullptr : root_);
}

// Builds one element and, through itself, its prefab and children. `depth` counts prefabs inside
// prefabs and `level` counts children inside children. `as`, when not empty, replaces the
// element's own name. Null means it was skipped or was a "repeat", whose copies are not returned.
GameObject* ObjectBuilder::element(const json& e, GameObject* parent, const ObjectFile& f,
                                   int depth, int level, const std::string& as) {
    const std::string at = f.label + ": " + pathOf(parent, "?");
    if (!e.is_object()) {
        error(at, "an element is not an object; skipped");
        return nullptr;
    }
    // Handled before the name check, because the copies come back through here with "repeat"
    // removed and are checked one by one.
    if (e.contains("repeat")) {
        if (oneRoot_ && !root_) {
            error(at, "the root cannot \"repeat\"; nothing built");
            return nullptr;
        }
        repeat(e, parent, f, depth, level);
        return nullptr;
    }
    const json* nameValue = data::member(e, "name");
    // Checked even when `as` will replace it, so a prefab's root needs a valid name of its own.
    if (!nameValue || !nameValue->is_string() || nameValue->get<std::string>().empty() ||
        nameValue->get<std::string>().size() > 128) {
        error(at, "an element has no name (a text of 1 to 128 bytes); skipped");
        return nullptr;
    }
    const std::string name = as.empty() ? nameValue->get<std::string>() : as;
    const std::string where = f.label + ": " + pathOf(parent, name);
    if (level >= kMaxLevels) {
        error(where,
              "children nested deeper than " + std::to_string(kMaxLevels) + " levels; left out");
        return nullptr;
    }
    if (keys_)
        if (std::optional<json> own = keys_->forDevice(e, where))
            return element(*own, parent, f, depth, level, as);
    if (!room(where)) return nullptr;
    for (const auto& [key, value] : e.items())
        if (!kElementKeys.count(key) && !(keys_ && keys_->knows(key)))
            error(where, "unknown key \"" + key + "\"; ignored");

    GameObject* made = nullptr;
    if (const json* p = data::member(e, "prefab")) {
        std::shared_ptr<const ObjectFile> inner;
        // Each failure in this chain leaves `inner` null, and the element goes on as a plain
        // object with its other keys still applied. The nesting limit also ends a prefab that
        // refers to itself.
        if (!p->is_string())
            error(where, "field 'prefab' is not a text; an empty object used");
        else if (depth + 1 > kMaxNesting)
            error(where, "prefabs nest deeper than " + std::to_string(kMaxNesting) +
                             "; an empty object used");
        else if (std::string why; !(inner = source_.file(p->get<std::string>(), why)))
            error(where, "field 'prefab' cannot be built (" + why + "); an empty object used");
        // The inner call applies the prefab's own keys first; the code below then puts this
        // element's keys on the same object, so a "position" here overrides the prefab's and
        // "children" here are added to the prefab's.
        if (inner) made = element(inner->root, parent, *inner, depth + 1, level, name);
    }
    // The order sets the priority: a prefab that was built wins over "car", and "car" over
    // "arcadeCar".
    if (const json* c = data::member(e, "car"); c && !made) made = car(*c, parent, name, where);
    if (const json* c = data::member(e, "arcadeCar"); c && !made)
        made = arcadeCar(*c, parent, name, where);
    if (!made) {
        // Counts only plain objects made here. A prefab's root was already counted by the inner
        // call, so it is not counted twice.
        ++built_;
        made = &scene_.create(name, parent);
    }
    GameObject& o = *made;
    // Set before the children are built, so that their paths end at this object.
    if (!root_ && oneRoot_) root_ = &o;
    pose(e, o, where);
    std::string tag;
    if (data::readText(e, "tag", tag, 128, where, source_.issues())) o.setTag(tag);
    if (keys_) keys_->parts(e, o, where);
    // One call covers both keys, so it gets the whole element, where most of the parts below get
    // only their own value.
    if (e.contains("mesh") || e.contains("material")) mesh(e, o, f, where);
    if (const json* c = data::member(e, "collider")) collider(*c, o, where);
    if (const json* r = data::member(e, "rigidbody")) rigidbody(*r, o, where);
    if (const json* a = data::member(e, "sound")) sound(*a, o, where);
    if (const json* l = data::member(e, "light")) light(*l, o, where);
    if (const json* c = data::member(e, "camera")) camera(*c, o, where);
    if (const json* p = data::member(e, "particles")) particles(*p, o, where);
    if (const json* a = data::member(e, "animation")) animation(*a, o, where);
    if (const json* b = data::member(e, "behaviours")) behaviours(*b, o, f, where);
    if (const json* c = data::member(e, "children")) {
        if (c->is_array())
            for (const auto& child : *c) element(child, &o, f, depth, level + 1);
        else
            error(where, "field 'children' is not a list; no children built");
    }
    bool active = true;
    // Done last, after all parts and children are in place. Without the key setActive() is not
    // called, so a prefab's own setting stands.
    if (data::readBool(e, "active", active, where, source_.issues())) o.setActive(active);
    return &o;
}

// Turns one element into n siblings: each copy gets its stepped position, then its "each"
// overrides, then its number, and is built by element() like any other.
void ObjectBuilder::repeat(const json& e, GameObject* parent, const ObjectFile& f, int depth,
                           int level) {
    const std::string name = e.contains("name") && e["name"].is_string()
                                 ? e["name"].get<std::string>()
                                 : std::string("?");
    const std::string where = f.label + ": " + pathOf(parent, name);
    int n = 0;
    // A bad count is reported as "... 0 used": no copies.
    if (!data::readInt(e, "repeat", n, {0, 1000}, where, source_.issues())) return;
    if (keys_ && !keys_->repeatable(e, where)) return;
    Vec3 step;
    data::readVec3(e, "step", step, kPlace, where, source_.issues());  // bad: copies stack up
    const json* each = data::member(e, "each");
    // The list may be shorter than the count; copies past its end simply get no overrides.
    if (each && (!each->is_array() || static_cast<int>(each->size()) > n)) {
        error(where, "field 'each' is not a list of at most 'repeat' objects; none built");
        return;
    }
    Vec3 base;
    if (e.contains("position"))
        data::readVec3(e, "position", base, kPlace, where, source_.issues());
    // room() ends the loop once the object limit is reached, instead of preparing up to 1000
    // copies that would be refused.
    for (int i = 0; i < n && room(where); ++i) {
        json copy = e;
        // Without this, element() would send the copy straight back here without end.
        copy.erase("repeat");
        copy.erase("step");
        copy.erase("each");
        // With neither key the copy gets no position, so a prefab keeps its own. Otherwise
        // position (1, 0, 0) and step (2, 0, 0) put copy 2 at (5, 0, 0). pose() checks the sum
        // again: 1500 plus two steps of 500 is 2500, which is out of range and reported there.
        if (e.contains("position") || e.contains("step")) {
            const Vec3 p = base + step * static_cast<float>(i);
            copy["position"] = {p.x, p.y, p.z};
        }
        if (each && i < static_cast<int>(each->size())) {
            const json& extra = (*each)[static_cast<size_t>(i)];
            if (!extra.is_object()) {
                error(where, "'each' item " + std::to_string(i) + " is not an object; skipped");
                // Drops this copy only; the ones after it keep their numbers and places.
                continue;
            }
            // Applied after the step, so a "position" in the item replaces the computed one. Lists
            // of children are joined; any other key is replaced whole.
            for (const auto& [k, v] : extra.items()) {
                if (k == "children" && copy.contains("children") && copy["children"].is_array() &&
                    v.is_array())
                    for (const auto& c : v) copy["children"].push_back(c);  // joined
                else
                    copy[k] = v;
            }
        }
        // Runs after the merge, so placeholders inside "each" items are filled too. It also
        // reaches into children, so a "{i}" inside a nested "repeat" takes this outer number
        // before the inner one runs.
        substitute(copy, i);
        if (keys_) keys_->placeCopy(e, copy, i);
        // `depth` and `level` are passed on unchanged, because the copies are siblings under
        // `parent`.
        element(copy, parent, f, depth, level);
    }
}

// The three keys stand alone: one that is absent or bad leaves that part of the transform
// untouched, so a prefab keeps its own value there and the other two still apply.
void ObjectBuilder::pose(const json& e, GameObject& o, const std::string& where) {
    Vec3 v;
    data::Issues& issues = source_.issues();
    if (data::readVec3(e, "position", v, kPlace, where, issues)) o.transform().setLocalPosition(v);
    Vec3 euler;
    if (data::readVec3(e, "rotation", euler, kAngle, where, issues))
        o.transform().setLocalRotation(Quat::euler(euler.x, euler.y, euler.z));
    Vec3 scale{1, 1, 1};
    if (data::readVec3(e, "scale", scale, kScale, where, issues))
        o.transform().setLocalScale(scale);
}

}  // namespace nw::objects
