// The screen loader's inside: the interface keys a screen file adds to the object loader's
// elements (ScreenElements.cpp), and the buttons' clicks, bound once everything is wired
// (ScreenWiring.cpp).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/BehaviourTypes.h"
#include "platform/core/Scene.h"
#include "platform/data/DataFields.h"
#include "platform/data/ObjectBuild.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace nw::screen {

using data::json;

class ScreenKeys final : public objects::ElementKeys {
public:
    ScreenKeys(Scene& s, data::Issues& issues) : scene_(s), issues_(issues) {}

    bool knows(const std::string& key) const override;
    std::optional<json> forDevice(const json& e, const std::string& where) override;
    bool repeatable(const json& e, const std::string& where) override;
    void placeCopy(const json& e, json& copy, int i) override;
    void parts(const json& e, GameObject& o, const std::string& where) override;

    // Binds each click recorded so far to its operation: on the first behaviour of its kind
    // that `built` added, else the first in the scene.
    void bind(const BehaviourTypes& types, const objects::ObjectBuilder& built);

private:
    struct PendingClick {
        Ref<Button> button;
        std::string click;
        std::string where;
    };

    // A label is a line or a short paragraph; one of megabytes would cost seconds of every
    // frame to lay out.
    static constexpr size_t kMaxTextBytes = 4096;

    void error(const std::string& where, const std::string& message);
    void picture(const json& e, GameObject& o, const std::string& where);
    void textStyle(const json& e, Text& t, const char* sizeKey, const std::string& where);
    void label(const json& e, GameObject& o, const std::string& where);
    void button(const json& e, GameObject& o, const std::string& where);
    Behaviour* target(const BehaviourTypes::Entry& entry,
                      const objects::ObjectBuilder& built) const;
    void bindOne(const BehaviourTypes& types, const objects::ObjectBuilder& built, PendingClick& c);

    Scene& scene_;
    data::Issues& issues_;
    std::vector<PendingClick> clicks_;
};

}  // namespace nw::screen
