// Behaviours of an object file: each added, then, once the whole tree is built, its
// declared fields wired by object name inside the tree and its values and prefab fields set.
#include <algorithm>

#include "platform/data/ObjectBuild.h"

namespace nw::objects {

namespace {

// Sorts a JSON value into the types a field setter can take. Every number becomes a double, whole
// or not. Null, an object or a list of mixed kinds becomes monostate, which leaves it to the
// setter to accept or refuse.
WireValue toWireValue(const json& j) {
    if (j.is_number()) return j.get<double>();
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_array()) {
        // An empty list is an empty list of numbers.
        if (std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_number(); })) {
            std::vector<double> v;
            for (const auto& e : j) v.push_back(e.get<double>());
            return v;
        }
        if (std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_string(); })) {
            std::vector<std::string> v;
            for (const auto& e : j) v.push_back(e.get<std::string>());
            return v;
        }
    }
    return std::monostate{};
}

// Searches depth first and does not test the starting object itself. The children of one child
// come before its next sibling: with children "a" (holding a "b") and "b", a search for "b" finds
// the one inside "a".
GameObject* inSubtree(GameObject& o, const std::string& name) {
    for (Transform* ch : o.transform().children()) {
        if (ch->gameObject().name() == name) return &ch->gameObject();
        if (GameObject* g = inSubtree(ch->gameObject(), name)) return g;
    }
    return nullptr;
}

}  // namespace

// Adds the components now and only queues their wiring, because a field may name an object that
// comes later in the file. A faulty entry is reported and skipped without stopping the others.
void ObjectBuilder::behaviours(const json& list, GameObject& o, const ObjectFile& f,
                               const std::string& where) {
    if (!list.is_array()) {
        error(where, "field 'behaviours' is not a list; none added");
        return;
    }
    for (const auto& b : list) {
        // A copy, with a bare kind name widened to {"type": name}. The queue below keeps its own
        // JSON, so wiring does not depend on the caller's list still being there.
        json data = b.is_string() ? json{{"type", b}} : b;
        if (!data.is_object() || !data.contains("type") || !data["type"].is_string()) {
            error(where, "a behaviour has no \"type\"; skipped");
            continue;
        }
        const std::string type = data["type"].get<std::string>();
        for (const auto& [k, v] : data.items())
            if (k != "type" && k != "wire" && k != "set" && k != "enabled")
                error(where + "." + type, "unknown key \"" + k + "\"; ignored");
        const BehaviourTypes::Entry* entry = types_.find(type);
        if (!entry) {
            error(where, "unknown behaviour kind \"" + type + "\"; skipped");
            continue;
        }
        Behaviour& made = entry->add(o);
        bool enabled = true;
        if (data::readBool(data, "enabled", enabled, where + "." + type, source_.issues()))
            made.setEnabled(enabled);
        // The two lists serve different ends: pending_ holds what wiring needs, while added_
        // remembers each behaviour with its kind so that firstAdded can look it up.
        pending_.push_back({Ref<Behaviour>(made), entry, data, &o, where + "." + type, f.label});
        added_.emplace_back(Ref<Behaviour>(made), entry);
    }
}

// Nearest first, so two copies of a prefab in one tree each find their own parts. The owner and
// the root are tested by name here because inSubtree skips its starting object. With searchScene
// on, the scene's answer is final and the root is not tried.
GameObject* ObjectBuilder::findFrom(GameObject* owner, const std::string& name) const {
    if (owner) {
        if (owner->name() == name) return owner;
        if (GameObject* g = inSubtree(*owner, name)) return g;
    }
    if (rules_.searchScene) return scene_.findAny(name);
    if (!root_) return nullptr;
    if (root_->name() == name) return root_;
    return inSubtree(*root_, name);
}

// Turns the three accepted forms into one list of names, makes a template for each, and sets the
// field only when all of them worked, so it is never filled in part. {"prefab": "x", "repeat": 3}
// gives x three times; an empty list or a repeat of 0 passes an empty list on.
bool ObjectBuilder::prefabField(PendingBehaviour& p, const WiringTable::Field& f, const json& v) {
    const std::string where = p.where + "." + f.name;
    std::vector<std::string> names;
    if (v.is_string()) {
        names.push_back(v.get<std::string>());
    } else if (v.is_array() &&
               std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_string(); })) {
        for (const auto& n : v) names.push_back(n.get<std::string>());
    } else if (v.is_object() && v.contains("prefab") && v["prefab"].is_string()) {
        int count = 1;
        // A failed read has two meanings: with no "repeat" the count stays 1 and the work goes on,
        // while a "repeat" that is present but unusable ends it here.
        if (!data::readInt(v, "repeat", count, {0, 1000}, where, source_.issues())) {
            if (v.contains("repeat")) return false;
        }
        names.assign(static_cast<size_t>(count), v["prefab"].get<std::string>());
    } else {
        error(where,
              "is not a prefab name, a list of them or {\"prefab\", \"repeat\"}; left empty");
        return false;
    }
    std::vector<Template> made;
    for (const std::string& n : names) {
        std::string why;
        Template t = source_.templateFor(n, why);
        if (!t) {
            error(where, "cannot be built (" + why + "); left empty");
            return false;
        }
        made.push_back(std::move(t));
    }
    std::string why;
    if (!f.setPrefabs(*p.behaviour, std::move(made), why)) {
        error(where, "the value " + why);
        return false;
    }
    return true;
}

void ObjectBuilder::wire(PendingBehaviour& p) {
    // The behaviour is held by a reference, which may be empty by the time wiring runs; everything
    // below dereferences it.
    if (!p.behaviour) return;
    const WiringTable& table = *p.entry->table;
    const json empty = json::object();
    const json& wire = p.data.contains("wire") ? p.data["wire"] : empty;
    const json& set = p.data.contains("set") ? p.data["set"] : empty;
    if (!wire.is_object() || !set.is_object()) {
        error(p.where, "\"wire\" and \"set\" must be objects; not wired");
        return;
    }
    // These two loops only report names that fit no field. The wiring itself walks the declared
    // fields, so a stray key has no other effect.
    for (const auto& [k, v] : wire.items()) {
        const WiringTable::Field* f = table.field(k);
        if (!f || f->isValue) error(p.where, "\"wire\" names no wired field \"" + k + "\"");
    }
    for (const auto& [k, v] : set.items()) {
        const WiringTable::Field* f = table.field(k);
        if (!f || !f->isValue) error(p.where, "\"set\" names no value field \"" + k + "\"");
    }
    for (const auto& f : table.fields) {
        const std::string where = p.where + "." + f.name;
        if (f.isPrefab) {
            if (set.contains(f.name)) prefabField(p, f, set[f.name]);
            continue;
        }
        if (f.isValue) {
            if (!set.contains(f.name)) continue;
            std::string why;
            if (!f.set(*p.behaviour, toWireValue(set[f.name]), why))
                error(where, "the value " + why);
            continue;
        }
        // Without wireAll, object fields are wired only where the data asks: a prefab's
        // behaviours often leave fields for the level or the mission to fill.
        if (!wire.contains(f.name) && !rules_.wireAll) continue;
        // A field that "wire" leaves out is treated as true, meaning its own name. Only wireAll
        // lets such a field get this far.
        const json& alias = wire.contains(f.name) ? wire[f.name] : json(true);
        if (alias.is_null()) continue;  // left empty on purpose
        // The base starts as the field's name. A text replaces it, while a list leaves it and
        // fills items: "lamps" wired to ["l1", "l2"] has base "lamps" and those two items. False
        // and an empty list match no form and are reported.
        WireName name{f.name, {}};
        if (alias.is_string()) {
            name.base = alias.get<std::string>();
        } else if (alias.is_array() && !alias.empty() &&
                   std::all_of(alias.begin(), alias.end(),
                               [](const json& a) { return a.is_string(); })) {
            for (const auto& a : alias) name.items.push_back(a.get<std::string>());
        } else if (alias.is_boolean() && alias.get<bool>()) {
            // true: the object of the field's own name
        } else {
            error(where, "the wired name is not a text, a list of texts or true");
            continue;
        }
        // Both callbacks refer to locals of this pass of the loop, so the context is good only for
        // the duration of the wire call and must not be stored.
        WireContext ctx{[&](const std::string& n) { return findFrom(p.owner, n); },
                        [&](const std::string& m) { error(where, m); }};
        f.wire(*p.behaviour, name, ctx);
    }
}

}  // namespace nw::objects
