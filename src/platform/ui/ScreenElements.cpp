// Building screen elements: their look, copies made by "repeat", and the behaviours on
// them, each key checked; names are resolved later, in ScreenWiring.cpp.
#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenBuild.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace nw::screen {

const std::set<std::string> kElementKeys = {
    "name",   "rect",   "position",   "rotation",    "scale", "tag",        "active",
    "color",  "sprite", "fillMethod", "fillAmount",  "text",  "size",       "textColor",
    "align",  "button", "caption",    "captionSize", "click", "behaviours", "children",
    "repeat", "grid",   "each",       "desktop"};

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

void Loader::build(const json& root, const std::string& file, GameObject* parent) {
    file_ = file;
    built_ = 0;
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
        error("", "the file has no \"objects\" list");
        return;
    }
    // The parent's path is made once here and extended as elements nest, never walked
    // up again per element.
    std::string parentPath = parent ? path(parent, "") : "";
    if (!parentPath.empty()) parentPath.pop_back();  // the "/" before the empty name
    for (const auto& e : root["objects"]) element(e, parent, parentPath, 0);
}

std::string Loader::childPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

bool Loader::room(const std::string& where) {
    if (built_ < kMaxObjects) return true;
    if (built_ == kMaxObjects) {
        error(where, "more than " + std::to_string(kMaxObjects) +
                         " objects; the rest of the file is left out");
        ++built_;
    }
    return false;
}

void Loader::error(const std::string& where, const std::string& message) {
    Log::error("screen " + file_ + (where.empty() ? "" : ": " + where) + ": " + message);
    ++errors_;
}

void Loader::element(const json& e, GameObject* parent, const std::string& parentPath, int depth) {
    if (!e.is_object()) {
        error(childPath(parentPath, "?"), "an element is not an object");
        return;
    }
    if (e.contains("repeat")) {
        repeat(e, parent, parentPath, depth);
        return;
    }
    if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty()) {
        error(childPath(parentPath, "?"), "an element has no name");
        return;
    }
    const std::string name = e["name"].get<std::string>();
    const std::string where = childPath(parentPath, name);
    if (depth >= kMaxElementDepth) {
        error(where, "children nested deeper than " + std::to_string(kMaxElementDepth) +
                         " levels; left out");
        return;
    }
    if (e.contains("desktop")) {
        element(forDevice(e, where), parent, parentPath, depth);
        return;
    }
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
            for (const auto& c : e["children"]) element(c, &o, where, depth + 1);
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

// "desktop" holds keys that replace the element's own where there is a mouse and keys but
// no touch controls (every platform but the phone's): a prompt to click or press a key in
// place of a tap, touch-control choices switched off.
json Loader::forDevice(const json& e, const std::string& where) {
    json own = e;
    own.erase("desktop");
    const json& over = e["desktop"];
    if (!over.is_object()) {
        error(where, "\"desktop\" is not an object");
        return own;
    }
    if (Engine::hasCurrent() && Engine::current().platform == "android") return own;
    for (const auto& [key, value] : over.items()) {
        if (key == "name" || key == "repeat" || key == "desktop" || !kElementKeys.count(key)) {
            error(where, "\"desktop\" cannot set \"" + key + "\"");
            continue;
        }
        own[key] = value;
    }
    return own;
}

void Loader::repeat(const json& e, GameObject* parent, const std::string& parentPath, int depth) {
    const std::string where = childPath(parentPath, e.contains("name") && e["name"].is_string()
                                                        ? e["name"].get<std::string>()
                                                        : std::string("?"));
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
                if (k == "children" && copy.contains("children") && copy["children"].is_array() &&
                    v.is_array())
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
        element(copy, parent, parentPath, depth);
    }
}

void Loader::pose(const json& e, GameObject& o, const std::string& where) {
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

bool Loader::color(const json& e, const char* key, Color& out, const std::string& where) {
    if (!e.contains(key)) return false;
    float c[4];
    if (!numbers(e[key], 4, c) || std::any_of(c, c + 4, [](float v) { return v < 0 || v > 1; })) {
        error(where, std::string("\"") + key + "\" is not [r, g, b, a], each from 0 to 1");
        return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

void Loader::picture(const json& e, GameObject& o, const std::string& where) {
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
        const std::string m = e["fillMethod"].is_string() ? e["fillMethod"].get<std::string>() : "";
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

void Loader::textStyle(const json& e, Text& t, const char* sizeKey, const std::string& where) {
    if (e.contains(sizeKey)) {
        float s;
        if (numbers(json::array({e[sizeKey]}), 1, &s) && s > 0 && s <= 400)
            t.fontSize = s;
        else
            error(where, std::string("\"") + sizeKey + "\" is not a size from 1 to 400");
    }
}

void Loader::label(const json& e, GameObject& o, const std::string& where) {
    if (!e.contains("text")) return;
    auto& t = o.addComponent<Text>();
    if (!e["text"].is_string())
        error(where, "\"text\" is not a text");
    else if (e["text"].get_ref<const std::string&>().size() > kMaxTextBytes)
        error(where,
              "\"text\" is longer than " + std::to_string(kMaxTextBytes) + " bytes; left empty");
    else
        t.text = e["text"].get<std::string>();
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

void Loader::button(const json& e, GameObject& o, const std::string& where) {
    if (!e.contains("button") && !e.contains("click") && !e.contains("caption")) return;
    auto& b = o.addComponent<Button>();
    if (e.contains("button") && e["button"].is_object()) {
        const json& data = e["button"];
        for (const auto& [k, v] : data.items())
            if (k != "interactable" && k != "cancel")
                error(where, "unknown button key \"" + k + "\"");
        if (data.contains("cancel")) {
            if (data["cancel"].is_boolean())
                b.cancel = data["cancel"].get<bool>();
            else
                error(where, "\"cancel\" is not true or false");
        }
        if (data.contains("interactable")) {
            if (data["interactable"].is_boolean())
                b.interactable = data["interactable"].get<bool>();
            else
                error(where, "\"interactable\" is not true or false");
        }
    } else if (e.contains("button") && !e["button"].is_boolean()) {
        error(where, "\"button\" is not true or an object");
    }
    if (e.contains("caption")) {
        if (!e["caption"].is_string()) {
            error(where, "\"caption\" is not a text");
        } else if (e["caption"].get_ref<const std::string&>().size() > kMaxTextBytes) {
            error(where, "\"caption\" is longer than " + std::to_string(kMaxTextBytes) +
                             " bytes; left out");
        } else {
            const UiRect* r = o.getComponent<UiRect>();
            GameObject& c = scene_.create(o.name() + "Label", &o);
            c.addComponent<UiRect>().rect = {0, 0, r ? r->rect.width : 0, r ? r->rect.height : 0};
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

void Loader::behaviours(const json& list, GameObject& o, const std::string& where) {
    if (!list.is_array()) {
        error(where, "\"behaviours\" is not a list");
        return;
    }
    for (const auto& b : list) {
        json data = b.is_string() ? json{{"type", b}} : b;
        if (!data.is_object() || !data.contains("type") || !data["type"].is_string()) {
            error(where, "a behaviour has no \"type\"");
            continue;
        }
        const std::string type = data["type"].get<std::string>();
        for (const auto& [k, v] : data.items())
            if (k != "type" && k != "wire" && k != "set")
                error(where + "." + type, "unknown key \"" + k + "\"");
        const BehaviourTypes::Entry* entry = types_.find(type);
        if (!entry) {
            error(where, "unknown behaviour kind \"" + type + "\"");
            continue;
        }
        Behaviour& made = entry->add(o);
        pending_.push_back({Ref<Behaviour>(made), entry, data, &o, where + "." + type, file_});
    }
}

}  // namespace nw::screen
