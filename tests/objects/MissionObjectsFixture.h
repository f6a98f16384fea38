// A running mission scene with physics, and props placed far from the car so that only
// the calls a test makes reach them.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/mission/GameManager.h"
#include "game/objects/moneyadd.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PrefStore.h"
#include "scenes/MissionProps.h"
#include "scenes/SceneBuilders.h"
#include "support/EngineFixture.h"

namespace objects_test {

class MissionObjects : public nw::test::EngineTest {
protected:
    MissionObjects() { nw::ensurePhysics(engine); }

    game::GameManager& mission(std::initializer_list<std::pair<std::string, int>> saved = {}) {
        for (auto& [k, v] : saved) nw::prefs().setInt(k, v);
        build(scenes::buildMission, "Mission");
        step(1);
        props_ = &scene().create("testProps");
        return gm();
    }
    game::GameManager& gm() { return *game::GameManager::instance; }
    nw::GameObject& car() { return *gm().vehicleObj; }
    nw::Rigidbody& body() { return *car().getComponent<nw::Rigidbody>(); }
    game::moneyadd& money() { return *car().getComponent<game::moneyadd>(); }
    nw::GameObject& propsRoot() { return *props_; }
    scenes::props::Pose farAway(float x = 0) { return {{500 + x, 0, 500}, 0}; }
    // A prefab from data/prefabs/ placed under the test's props; a test fails at once when
    // the file cannot be built.
    nw::GameObject& prop(const std::string& name, scenes::props::Pose p) {
        nw::GameObject* o = kit.place(scene(), propsRoot(), name, p);
        if (!o) throw std::runtime_error("prefab " + name + " cannot be built");
        return *o;
    }
    // The trigger on a prop's root.
    static nw::Collider& trigger(nw::GameObject& o) { return *o.getComponent<nw::BoxCollider>(); }

    void runFor(float seconds) {
        double end = engine.time() + seconds;
        while (engine.time() < end - 1e-6) step(1);
    }
    int coins() { return nw::prefs().getInt("Coins"); }
    bool succeeded() { return gm().missionCompletePanel->activeSelf(); }
    bool failed() { return gm().missionFailPanel->activeSelf(); }

    scenes::props::Kit kit;

private:
    nw::GameObject* props_ = nullptr;
};

}  // namespace objects_test
