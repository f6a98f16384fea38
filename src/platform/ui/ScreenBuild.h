// The screen loader's inside, shared by its files: the building of elements
// (ScreenElements.cpp) and the wiring of behaviours and buttons (ScreenWiring.cpp).
#pragma once

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/BehaviourTypes.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace nw::screen {

using nlohmann::json;

extern const std::set<std::string> kElementKeys;

// "Canvas/panel/name" for log lines.
std::string path(const GameObject* parent, const std::string& name);
// "{i}" and "{i+1}" in every text of `j`.
void substitute(json& j, int i);
// `n` finite numbers of sane size from a JSON list.
bool numbers(const json& j, size_t n, float* out);
// A data value for a behaviour's value field.
WireValue toWireValue(const json& j);

class Loader {
public:
    Loader(Scene& s, const BehaviourTypes& types) : scene_(s), types_(types) {}

    // Builds one file's elements; names resolve in finish().
    void build(const json& root, const std::string& file, GameObject* parent);
    // Wires every behaviour and binds every button built so far.
    void finish();
    void fail(const std::string& file, const std::string& message);
    int errors() const { return errors_; }

private:
    struct PendingBehaviour {
        Ref<Behaviour> behaviour;
        const BehaviourTypes::Entry* entry;
        json data;
        GameObject* owner;
        std::string where;
        std::string file;
    };
    struct PendingClick {
        Ref<Button> button;
        std::string click;
        std::string where;
        std::string file;
    };

    // Nested repeats multiply: a short file could ask for billions of objects. Past the
    // budget the rest of the file is left out, said once.
    static constexpr int kMaxObjects = 10000;
    bool room(const std::string& where);
    // Our deepest screen nests a handful of levels; a label is a line or a short paragraph,
    // and one of megabytes would cost seconds of every frame to lay out.
    static constexpr int kMaxElementDepth = 24;
    static constexpr size_t kMaxTextBytes = 4096;

    // Building (ScreenElements.cpp).
    void error(const std::string& where, const std::string& message);
    void element(const json& e, GameObject* parent, const std::string& parentPath, int depth);
    void repeat(const json& e, GameObject* parent, const std::string& parentPath, int depth);
    static std::string childPath(const std::string& parentPath, const std::string& name);
    json forDevice(const json& e, const std::string& where);
    void pose(const json& e, GameObject& o, const std::string& where);
    bool color(const json& e, const char* key, Color& out, const std::string& where);
    void picture(const json& e, GameObject& o, const std::string& where);
    void textStyle(const json& e, Text& t, const char* sizeKey, const std::string& where);
    void label(const json& e, GameObject& o, const std::string& where);
    void button(const json& e, GameObject& o, const std::string& where);
    void behaviours(const json& list, GameObject& o, const std::string& where);

    // Wiring and binding (ScreenWiring.cpp).
    GameObject* findFrom(GameObject* owner, const std::string& name) const;
    static GameObject* inSubtree(GameObject& o, const std::string& name);
    void wire(PendingBehaviour& p);
    Behaviour* target(const BehaviourTypes::Entry& entry) const;
    void bind(PendingClick& c);

    Scene& scene_;
    std::string file_;
    const BehaviourTypes& types_;
    std::vector<PendingBehaviour> pending_;
    std::vector<PendingClick> clicks_;
    int errors_ = 0;
    int built_ = 0;  // objects this file has made
};

}  // namespace nw::screen
