// A lap track of `n` checkpoint volumes chained in a loop, reached through a mission
// controller that is published without running its mission set-up.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <vector>

#include "arcade/DrivingFixture.h"
#include "game/mission/GameManager.h"
#include "game/racing/LapTriggerScript.h"
#include "game/racing/TrackInfo.h"
#include "scenes/DataFiles.h"
#include "scenes/LevelPlace.h"
#include "scenes/WorldBuild.h"
#include "scenes/WorldCache.h"

namespace nw::test {

class RaceTest : public DrivingTest {
protected:
    ~RaceTest() override { game::GameManager::instance = {}; }

    // Ground tiles tagged "Grass" under the name "ground", as the mission world's.
    void grassGround(int tiles) {
        for (int i = 0; i < tiles; ++i)
            for (int j = 0; j < tiles; ++j)
                box("ground",
                    {(static_cast<float>(i) - (tiles - 1) * 0.5f) * 100, -0.5f,
                     (static_cast<float>(j) - (tiles - 1) * 0.5f) * 100},
                    {100, 1, 100})
                    .gameObject()
                    .setTag("Grass");
    }
    // The world the shipped circuit `circuit` is raced in (its race level's), built into
    // the scene: the generator's road under the track, and the ground round it.
    void circuitWorld(const std::string& circuit) {
        for (const scenes::LevelEntry& l : scenes::loadLevels())
            if (l.content.circuit == circuit) {
                scenes::props::Kit kit;
                scenes::buildWorld(scene(), kit,
                                   *scenes::generatedWorld(scenes::levelWorld(l, circuit)));
                return;
            }
        ADD_FAILURE() << "no race level on the circuit " << circuit;
    }
    // The controller object stays inactive, so its set-up never runs.
    game::GameManager& controller(int totalLaps) {
        GameObject& o = make("GameManager");
        o.setActive(false);
        auto& gm = o.addComponent<game::GameManager>();
        gm.totalLaps = totalLaps;
        game::GameManager::instance = &gm;
        return gm;
    }
    // `n` checkpoints 10 m apart along z; the last links back to the first.
    std::vector<Collider*> track(game::GameManager& gm, int n) {
        GameObject& holder = make("trackInfo");
        auto& info = holder.addComponent<game::TrackInfo>();
        GameObject& points = make("checkPoints", &holder);
        info.checkPoints = points.transform();
        gm.trackInfo = holder;
        std::vector<Collider*> out;
        for (int i = 0; i < n; ++i) {
            GameObject& cp = make("checkPoint" + std::to_string(i), &points);
            cp.setTag("LapCheckPoint");
            cp.transform().setPosition({0, 1, 10.0f * static_cast<float>(i)});
            auto& c = cp.addComponent<BoxCollider>();
            c.isTrigger = true;
            cp.addComponent<game::LapTriggerScript>();
            out.push_back(&c);
        }
        for (int i = 0; i < n; ++i)
            out[static_cast<size_t>(i)]->getComponent<game::LapTriggerScript>()->nextTrigger =
                out[static_cast<size_t>((i + 1) % n)]->gameObject();
        return out;
    }
};

}  // namespace nw::test
