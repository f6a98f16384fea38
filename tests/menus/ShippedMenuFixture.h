// An engine with physics for tests that drive the shipped menu scenes as a player does: find
// an object by name, see whether it shows, press a button, tap a key.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"

namespace nw::test {

class ShippedMenuTest : public EngineTest {
protected:
    ShippedMenuTest() { ensurePhysics(engine); }
    GameObject& find(const std::string& name) {
        GameObject* o = engine.activeScene().findAny(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    bool shown(const std::string& name) { return find(name).activeInHierarchy(); }
    void press(const std::string& name) {
        ASSERT_TRUE(find(name).getComponent<Button>()->click()) << name;
        step(2);
    }
    void key(Key k) {
        engine.input().queueKey(k, true);
        step(1);
        engine.input().queueKey(k, false);
        step(1);
    }
};

}  // namespace nw::test
