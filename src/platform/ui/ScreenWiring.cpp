// Wiring screen behaviours: each declared field resolved by object name (own subtree
// first, then the scene), each value converted and checked, and each button bound to its
// operation once, so a press calls it directly.
#include <algorithm>
#include <optional>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/ui/ScreenBuild.h"

namespace nw::screen {

WireValue toWireValue(const json& j) {
    if (j.is_number()) return j.get<double>();
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_array()) {
        bool allNumbers = true, allStrings = true;
        for (const auto& e : j) {
            allNumbers = allNumbers && e.is_number();
            allStrings = allStrings && e.is_string();
        }
        if (allNumbers) {
            std::vector<double> v;
            for (const auto& e : j) v.push_back(e.get<double>());
            return v;
        }
        if (allStrings && !j.empty()) {
            std::vector<std::string> v;
            for (const auto& e : j) v.push_back(e.get<std::string>());
            return v;
        }
    }
    return std::monostate{};
}

void Loader::finish() {
    for (auto& p : pending_) {
        file_ = p.file;
        wire(p);
    }
    for (auto& c : clicks_) {
        file_ = c.file;
        bind(c);
    }
    pending_.clear();
    clicks_.clear();
}

void Loader::fail(const std::string& file, const std::string& message) {
    Log::error("screen " + file + message);
    ++errors_;
}

GameObject* Loader::findFrom(GameObject* owner, const std::string& name) const {
    if (owner)
        if (GameObject* g = inSubtree(*owner, name)) return g;
    return scene_.findAny(name);
}

GameObject* Loader::inSubtree(GameObject& o, const std::string& name) {
    for (Transform* ch : o.transform().children()) {
        if (ch->gameObject().name() == name) return &ch->gameObject();
        if (GameObject* g = inSubtree(ch->gameObject(), name)) return g;
    }
    return nullptr;
}

void Loader::wire(PendingBehaviour& p) {
    if (!p.behaviour) return;
    const WiringTable& table = *p.entry->table;
    const json empty = json::object();
    const json& wire = p.data.contains("wire") ? p.data["wire"] : empty;
    const json& set = p.data.contains("set") ? p.data["set"] : empty;
    if (!wire.is_object() || !set.is_object()) {
        error(p.where, "\"wire\" and \"set\" must be objects");
        return;
    }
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
        WireContext ctx{[&](const std::string& n) { return findFrom(p.owner, n); },
                        [&](const std::string& m) { error(where, m); }};
        if (f.isValue) {
            if (!set.contains(f.name)) continue;
            std::string why;
            if (!f.set(*p.behaviour, toWireValue(set[f.name]), why))
                error(where, "the value " + why);
            continue;
        }
        WireName name{f.name, {}};
        if (wire.contains(f.name)) {
            const json& alias = wire[f.name];
            if (alias.is_null()) continue;  // left empty on purpose
            if (alias.is_string()) {
                name.base = alias.get<std::string>();
            } else if (alias.is_array() && !alias.empty() &&
                       std::all_of(alias.begin(), alias.end(),
                                   [](const json& a) { return a.is_string(); })) {
                for (const auto& a : alias) name.items.push_back(a.get<std::string>());
            } else {
                error(where, "the wired name is not a text or a list of texts");
                continue;
            }
        }
        f.wire(*p.behaviour, name, ctx);
    }
}

Behaviour* Loader::target(const BehaviourTypes::Entry& entry) const {
    for (const auto& p : pending_)
        if (p.entry == &entry && p.behaviour) return p.behaviour.get();
    for (const auto& o : scene_.objects())
        if (Behaviour* b = entry.find(*o)) return b;
    return nullptr;
}

void Loader::bind(PendingClick& c) {
    // "Kind.Operation", "Kind.Operation(argument)", or "Kind@object.Operation..." for the
    // behaviour of that kind on the named object.
    const std::string& s = c.click;
    size_t dot = s.find('.');
    size_t open = s.find('(');
    if (dot == std::string::npos || dot == 0 || (open != std::string::npos && open < dot)) {
        error(c.where, "\"click\" is not Kind.Operation: \"" + s + "\"");
        return;
    }
    std::string kind = s.substr(0, dot);
    std::string onObject;
    if (size_t at = kind.find('@'); at != std::string::npos) {
        onObject = kind.substr(at + 1);
        kind = kind.substr(0, at);
    }
    const std::string opName =
        s.substr(dot + 1, open == std::string::npos ? std::string::npos : open - dot - 1);
    std::optional<int> arg;
    if (open != std::string::npos) {
        if (s.back() != ')') {
            error(c.where, "\"click\" argument is not closed: \"" + s + "\"");
            return;
        }
        std::istringstream in(s.substr(open + 1, s.size() - open - 2));
        int v = 0;
        if (!(in >> v) || !(in >> std::ws).eof()) {
            error(c.where, "\"click\" argument is not a whole number: \"" + s + "\"");
            return;
        }
        arg = v;
    }
    const BehaviourTypes::Entry* entry = types_.find(kind);
    if (!entry) {
        error(c.where, "\"click\" names an unknown behaviour kind \"" + kind + "\"");
        return;
    }
    const WiringTable::Operation* op = entry->table->operation(opName);
    if (!op) {
        error(c.where, "\"" + kind + "\" has no operation \"" + opName + "\"");
        return;
    }
    if (op->takesInt != arg.has_value()) {
        error(c.where, "\"" + kind + "." + opName + "\" " +
                           (op->takesInt ? "needs a whole-number argument" : "takes no argument"));
        return;
    }
    Behaviour* t = nullptr;
    if (onObject.empty()) {
        t = target(*entry);
    } else if (GameObject* o = scene_.findAny(onObject)) {
        t = entry->find(*o);
    } else {
        error(c.where, "\"click\" names no object \"" + onObject + "\"");
        return;
    }
    if (!t) {
        error(c.where, "no \"" + kind + "\" in the scene for \"" + s + "\"");
        return;
    }
    Ref<Behaviour> ref(*t);
    auto call = op->call;
    int a = arg.value_or(0);
    c.button->addListener([ref, call, a] {
        if (ref) call(*ref.get(), a);
    });
}

}  // namespace nw::screen
