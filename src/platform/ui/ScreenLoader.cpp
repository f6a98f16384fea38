// The screen loader: elements first (so every name exists), then the behaviours' fields,
// then the buttons' operations, each checked against the behaviour catalogue.
#include "platform/ui/ScreenLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace nw {
namespace {

using nlohmann::json;

const std::set<std::string> kElementKeys = {
    "name",   "rect",       "position", "rotation",   "scale",      "tag",
    "active", "color",      "sprite",   "fillMethod", "fillAmount", "text",
    "size",   "textColor",  "align",    "button",     "caption",    "captionSize",
    "click",  "behaviours", "children", "repeat",     "grid",       "each"};

std::string path(const GameObject* parent, const std::string& name) {
    std::string p = name;
    for (const Transform* t = parent ? &parent->transform() : nullptr; t; t = t->parent())
        p = t->gameObject().name() + "/" + p;
    return p;
}

void substitute(json& j, int i) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        for (auto [key, value] : {std::pair<std::string, int>{"{i}", i}, {"{i+1}", i + 1}})
            for (size_t at = s.find(key); at != std::string::npos; at = s.find(key, at))
                s.replace(at, key.size(), std::to_string(value));
        j = s;
    } else if (j.is_array() || j.is_object()) {
        for (auto& v : j) substitute(v, i);
    }
}

bool numbers(const json& j, size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t k = 0; k < n; ++k) {
        if (!j[k].is_number()) return false;
        double d = j[k].get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e7) return false;
        out[k] = static_cast<float>(d);
    }
    return true;
}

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

class Loader {
public:
    Loader(Scene& s, const BehaviourTypes& types) : scene_(s), types_(types) {}

    void build(const json& root, const std::string& file, GameObject* parent) {
        file_ = file;
        built_ = 0;
        if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
            error("", "the file has no \"objects\" list");
            return;
        }
        for (const auto& e : root["objects"]) element(e, parent);
    }
    void finish() {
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
    void fail(const std::string& file, const std::string& message) {
        Log::error("screen " + file + message);
        ++errors_;
    }
    int errors() const { return errors_; }

private:
    struct PendingBehaviour {
        Ref<Behaviour> behaviour;
        const BehaviourTypes::Entry* entry;
        json spec;
        GameObject* owner;
        std::string where;
        std::string file;
    };
    struct PendingClick {
        Ref<Button> button;
        std::string spec;
        std::string where;
        std::string file;
    };

    // Nested repeats multiply: a short file could ask for billions of objects. Past the
    // budget the rest of the file is left out, said once.
    static constexpr int kMaxObjects = 10000;
    bool room(const std::string& where) {
        if (built_ < kMaxObjects) return true;
        if (built_ == kMaxObjects) {
            error(where, "more than " + std::to_string(kMaxObjects) +
                             " objects; the rest of the file is left out");
            ++built_;
        }
        return false;
    }

    void error(const std::string& where, const std::string& message) {
        Log::error("screen " + file_ + (where.empty() ? "" : ": " + where) + ": " + message);
        ++errors_;
    }

    void element(const json& e, GameObject* parent) {
        if (!e.is_object()) {
            error(path(parent, "?"), "an element is not an object");
            return;
        }
        if (e.contains("repeat")) {
            repeat(e, parent);
            return;
        }
        if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty()) {
            error(path(parent, "?"), "an element has no name");
            return;
        }
        const std::string name = e["name"].get<std::string>();
        const std::string where = path(parent, name);
        if (!room(where)) return;
        for (const auto& [key, value] : e.items())
            if (!kElementKeys.count(key)) error(where, "unknown key \"" + key + "\"");

        ++built_;
        GameObject& o = scene_.create(name, parent);
        pose(e, o, where);
        if (e.contains("tag")) {
            if (e["tag"].is_string())
                o.setTag(e["tag"].get<std::string>());
            else
                error(where, "\"tag\" is not a text");
        }
        if (e.contains("rect")) {
            float r[4];
            if (numbers(e["rect"], 4, r))
                o.addComponent<UiRect>().rect = {r[0], r[1], r[2], r[3]};
            else
                error(where, "\"rect\" is not four finite numbers");
        }
        picture(e, o, where);
        label(e, o, where);
        button(e, o, where);
        if (e.contains("behaviours")) behaviours(e["behaviours"], o, where);
        if (e.contains("children")) {
            if (e["children"].is_array())
                for (const auto& c : e["children"]) element(c, &o);
            else
                error(where, "\"children\" is not a list");
        }
        if (e.contains("active")) {
            if (e["active"].is_boolean())
                o.setActive(e["active"].get<bool>());
            else
                error(where, "\"active\" is not true or false");
        }
    }

    void repeat(const json& e, GameObject* parent) {
        const std::string where = path(parent, e.value("name", std::string("?")));
        if (!e["repeat"].is_number_integer() || e["repeat"].get<long long>() < 0 ||
            e["repeat"].get<long long>() > 1000) {
            error(where, "\"repeat\" is not a count from 0 to 1000");
            return;
        }
        const int n = e["repeat"].get<int>();
        float grid[3] = {1, 0, 0};
        if (e.contains("grid") && (!numbers(e["grid"], 3, grid) || grid[0] < 1)) {
            error(where, "\"grid\" is not [columns, dx, dy]");
            return;
        }
        const json* each = e.contains("each") ? &e["each"] : nullptr;
        if (each && (!each->is_array() || static_cast<int>(each->size()) > n)) {
            error(where, "\"each\" is not a list of at most \"repeat\" objects");
            return;
        }
        const int columns = static_cast<int>(grid[0]);
        for (int i = 0; i < n && room(where); ++i) {
            json copy = e;
            copy.erase("repeat");
            copy.erase("grid");
            copy.erase("each");
            if (each && i < static_cast<int>(each->size())) {
                if (!(*each)[static_cast<size_t>(i)].is_object()) {
                    error(where, "\"each\" item " + std::to_string(i) + " is not an object");
                    continue;
                }
                for (const auto& [k, v] : (*each)[static_cast<size_t>(i)].items()) {
                    if (k == "children" && copy.contains("children") &&
                        copy["children"].is_array() && v.is_array())
                        for (const auto& c : v) copy["children"].push_back(c);  // joined
                    else
                        copy[k] = v;
                }
            }
            substitute(copy, i);
            float r[4];
            if (copy.contains("rect") && numbers(copy["rect"], 4, r)) {
                r[0] += static_cast<float>(i % columns) * grid[1];
                r[1] += static_cast<float>(i / columns) * grid[2];
                copy["rect"] = {r[0], r[1], r[2], r[3]};
            }
            element(copy, parent);
        }
    }

    void pose(const json& e, GameObject& o, const std::string& where) {
        float v[3];
        if (e.contains("position")) {
            if (numbers(e["position"], 3, v))
                o.transform().setLocalPosition({v[0], v[1], v[2]});
            else
                error(where, "\"position\" is not three finite numbers");
        }
        if (e.contains("rotation")) {
            if (numbers(e["rotation"], 3, v))
                o.transform().setLocalRotation(Quat::euler(v[0], v[1], v[2]));
            else
                error(where, "\"rotation\" is not three finite numbers");
        }
        if (e.contains("scale")) {
            if (numbers(e["scale"], 3, v))
                o.transform().setLocalScale({v[0], v[1], v[2]});
            else
                error(where, "\"scale\" is not three finite numbers");
        }
    }

    bool color(const json& e, const char* key, Color& out, const std::string& where) {
        if (!e.contains(key)) return false;
        float c[4];
        if (!numbers(e[key], 4, c)) {
            error(where, std::string("\"") + key + "\" is not [r, g, b, a]");
            return false;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }

    void picture(const json& e, GameObject& o, const std::string& where) {
        if (!e.contains("color") && !e.contains("sprite") && !e.contains("fillMethod")) return;
        auto& img = o.addComponent<Image>();
        color(e, "color", img.color, where);
        if (e.contains("sprite")) {
            if (e["sprite"].is_string())
                img.sprite = e["sprite"].get<std::string>();
            else
                error(where, "\"sprite\" is not a text");
        }
        if (e.contains("fillMethod")) {
            const std::string m =
                e["fillMethod"].is_string() ? e["fillMethod"].get<std::string>() : "";
            if (m == "horizontal")
                img.fillMethod = FillMethod::Horizontal;
            else if (m == "vertical")
                img.fillMethod = FillMethod::Vertical;
            else if (m == "radial")
                img.fillMethod = FillMethod::Radial360;
            else
                error(where, "\"fillMethod\" is not horizontal, vertical or radial");
        }
        if (e.contains("fillAmount")) {
            float f;
            if (numbers(json::array({e["fillAmount"]}), 1, &f) && f >= 0 && f <= 1)
                img.fillAmount = f;
            else
                error(where, "\"fillAmount\" is not a number from 0 to 1");
        }
    }

    void textStyle(const json& e, Text& t, const char* sizeKey, const std::string& where) {
        if (e.contains(sizeKey)) {
            float s;
            if (numbers(json::array({e[sizeKey]}), 1, &s) && s > 0 && s <= 400)
                t.fontSize = s;
            else
                error(where, std::string("\"") + sizeKey + "\" is not a size from 1 to 400");
        }
    }

    void label(const json& e, GameObject& o, const std::string& where) {
        if (!e.contains("text")) return;
        auto& t = o.addComponent<Text>();
        if (e["text"].is_string())
            t.text = e["text"].get<std::string>();
        else
            error(where, "\"text\" is not a text");
        textStyle(e, t, "size", where);
        color(e, "textColor", t.color, where);
        if (e.contains("align")) {
            const std::string a = e["align"].is_string() ? e["align"].get<std::string>() : "";
            if (a == "left")
                t.align = TextAlign::Left;
            else if (a == "right")
                t.align = TextAlign::Right;
            else if (a == "center")
                t.align = TextAlign::Center;
            else
                error(where, "\"align\" is not left, center or right");
        }
    }

    void button(const json& e, GameObject& o, const std::string& where) {
        if (!e.contains("button") && !e.contains("click") && !e.contains("caption")) return;
        auto& b = o.addComponent<Button>();
        if (e.contains("button") && e["button"].is_object()) {
            const json& spec = e["button"];
            for (const auto& [k, v] : spec.items())
                if (k != "interactable" && k != "cancel")
                    error(where, "unknown button key \"" + k + "\"");
            if (spec.contains("cancel")) {
                if (spec["cancel"].is_boolean())
                    b.cancel = spec["cancel"].get<bool>();
                else
                    error(where, "\"cancel\" is not true or false");
            }
            if (spec.contains("interactable")) {
                if (spec["interactable"].is_boolean())
                    b.interactable = spec["interactable"].get<bool>();
                else
                    error(where, "\"interactable\" is not true or false");
            }
        } else if (e.contains("button") && !e["button"].is_boolean()) {
            error(where, "\"button\" is not true or an object");
        }
        if (e.contains("caption")) {
            if (!e["caption"].is_string()) {
                error(where, "\"caption\" is not a text");
            } else {
                const UiRect* r = o.getComponent<UiRect>();
                GameObject& c = scene_.create(o.name() + "Label", &o);
                c.addComponent<UiRect>().rect = {0, 0, r ? r->rect.width : 0,
                                                 r ? r->rect.height : 0};
                auto& t = c.addComponent<Text>();
                t.text = e["caption"].get<std::string>();
                t.fontSize = 26;
                textStyle(e, t, "captionSize", where);
                color(e, "textColor", t.color, where);
            }
        }
        if (e.contains("click")) {
            if (e["click"].is_string())
                clicks_.push_back({Ref<Button>(b), e["click"].get<std::string>(), where, file_});
            else
                error(where, "\"click\" is not a text");
        }
    }

    void behaviours(const json& list, GameObject& o, const std::string& where) {
        if (!list.is_array()) {
            error(where, "\"behaviours\" is not a list");
            return;
        }
        for (const auto& b : list) {
            json spec = b.is_string() ? json{{"type", b}} : b;
            if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
                error(where, "a behaviour has no \"type\"");
                continue;
            }
            const std::string type = spec["type"].get<std::string>();
            for (const auto& [k, v] : spec.items())
                if (k != "type" && k != "wire" && k != "set")
                    error(where + "." + type, "unknown key \"" + k + "\"");
            const BehaviourTypes::Entry* entry = types_.find(type);
            if (!entry) {
                error(where, "unknown behaviour kind \"" + type + "\"");
                continue;
            }
            Behaviour& made = entry->add(o);
            pending_.push_back({Ref<Behaviour>(made), entry, spec, &o, where + "." + type, file_});
        }
    }

    GameObject* findFrom(GameObject* owner, const std::string& name) const {
        if (owner)
            if (GameObject* g = inSubtree(*owner, name)) return g;
        return scene_.findAny(name);
    }
    static GameObject* inSubtree(GameObject& o, const std::string& name) {
        for (Transform* ch : o.transform().children()) {
            if (ch->gameObject().name() == name) return &ch->gameObject();
            if (GameObject* g = inSubtree(ch->gameObject(), name)) return g;
        }
        return nullptr;
    }

    void wire(PendingBehaviour& p) {
        if (!p.behaviour) return;
        const WiringTable& table = *p.entry->table;
        const json empty = json::object();
        const json& wire = p.spec.contains("wire") ? p.spec["wire"] : empty;
        const json& set = p.spec.contains("set") ? p.spec["set"] : empty;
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

    Behaviour* target(const BehaviourTypes::Entry& entry) const {
        for (const auto& p : pending_)
            if (p.entry == &entry && p.behaviour) return p.behaviour.get();
        for (const auto& o : scene_.objects())
            if (Behaviour* b = entry.find(*o)) return b;
        return nullptr;
    }

    void bind(PendingClick& c) {
        // "Kind.Operation", "Kind.Operation(argument)", or "Kind@object.Operation..." for the
        // behaviour of that kind on the named object.
        const std::string& s = c.spec;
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
            error(c.where,
                  "\"" + kind + "." + opName + "\" " +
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

    Scene& scene_;
    std::string file_;
    const BehaviourTypes& types_;
    std::vector<PendingBehaviour> pending_;
    std::vector<PendingClick> clicks_;
    int errors_ = 0;
    int built_ = 0;  // objects this file has made
};

}  // namespace

struct ScreenLoad::Impl {
    Impl(Scene& s, const BehaviourTypes& t) : loader(s, t) {}
    Loader loader;
    bool allRead = true;
};

ScreenLoad::ScreenLoad(Scene& scene, const BehaviourTypes& types)
    : impl_(std::make_unique<Impl>(scene, types)) {}
ScreenLoad::~ScreenLoad() = default;

void ScreenLoad::addText(const std::string& text, const std::string& label, GameObject* parent) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        impl_->loader.fail(label, " is not valid JSON; nothing built from it");
        impl_->allRead = false;
        return;
    }
    impl_->loader.build(root, label, parent);
}

void ScreenLoad::add(const std::string& path, GameObject* parent) {
    std::ifstream in(path);
    std::string label = path.substr(path.find_last_of('/') + 1);
    if (!in) {
        impl_->loader.fail(label, " not found; nothing built from it");
        impl_->allRead = false;
        return;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    addText(buf.str(), label, parent);
}

ScreenResult ScreenLoad::finish() {
    impl_->loader.finish();
    return {impl_->allRead, impl_->loader.errors()};
}

ScreenResult loadScreenText(Scene& scene, const std::string& text, const std::string& label,
                            const BehaviourTypes& types, GameObject* parent) {
    ScreenLoad load(scene, types);
    load.addText(text, label, parent);
    return load.finish();
}

ScreenResult loadScreen(Scene& scene, const std::string& path, const BehaviourTypes& types,
                        GameObject* parent) {
    ScreenLoad load(scene, types);
    load.add(path, parent);
    return load.finish();
}

}  // namespace nw
