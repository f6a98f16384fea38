// Every shipped prefab file builds with each key, behaviour, wired field and prefab field
// resolved: placing it logs no error.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/data/Prefabs.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/BehaviourCatalog.h"
#include "scenes/DataFiles.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

class ShippedPrefabs : public EngineTest {
protected:
    ShippedPrefabs() {
        ensurePhysics(engine);
        ensureNavigation(engine);
    }
};

TEST_F(ShippedPrefabs, EachBuildsWithoutALoggedError) {
    build([](Scene&) {});
    Prefabs prefabs(scenes::contentFile("prefabs"), scenes::behaviourCatalog());
    const auto names = prefabs.names();
    EXPECT_GE(names.size(), 20u);  // the folder was found
    for (const std::string& name : names) {
        Log::clear();
        GameObject* root = prefabs.place(scene(), name, nullptr, {0, 0, 0}, Quat{});
        EXPECT_NE(root, nullptr) << name;
        for (const LogLine& l : Log::lines())
            EXPECT_NE(l.level, LogLevel::Error) << name << ": " << l.text;
    }
    EXPECT_EQ(prefabs.errors(), 0);
}

}  // namespace
}  // namespace nw::test
