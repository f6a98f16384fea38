// Small menu scenes built in code: objects named after the fields they stand for, a saved
// store per test, and a stand-in mission scene for the menus that load it.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/PrefStore.h"
#include "support/EngineFixture.h"

namespace menus_test {

inline nw::GameObject& object(nw::Scene& s, const std::string& name,
                              nw::GameObject* parent = nullptr, bool active = true) {
    nw::GameObject& o = s.create(name, parent);
    if (!active) o.setActive(false);
    return o;
}

// An object carrying one component of kind T.
template <class T>
T& part(nw::Scene& s, const std::string& name, nw::GameObject* parent = nullptr) {
    return object(s, name, parent).addComponent<T>();
}

class MenuTest : public nw::test::EngineTest {
protected:
    void save(std::initializer_list<std::pair<std::string, int>> values) {
        for (const auto& [k, v] : values) nw::prefs().setInt(k, v);
    }
    int saved(const std::string& key, int fallback = 0) {
        return nw::prefs().getInt(key, fallback);
    }
    // An empty scene 2, for the menus that load the mission.
    void registerMission() {
        engine.registerScene(2, "Mission", [](nw::Scene& s) { s.create("missionRoot"); });
    }
    bool missionLoadedWithin(int frames) {
        for (int i = 0; i < frames; ++i) {
            step(1);
            if (engine.activeScene().buildIndex() == 2) return true;
        }
        return false;
    }
    void runFor(float seconds) {
        const double end = engine.time() + seconds;
        while (engine.time() < end - 1e-6) step(1);
    }
};

}  // namespace menus_test
