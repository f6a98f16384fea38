// Career levels driven on the keys as a person drives them: a decision every 0.2 s on what
// was seen 0.1 s before, steering presses of at least 0.15 s, W held up to 70 km/h and R
// when stuck. The levels must be finished within their time budgets with the car kept to
// the road, so a change to the key steering that a player would feel as unmanageable
// shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "objects/MissionObjectsFixture.h"
#include "objects/RouteFollow.h"

#include "game/mission/RouteInfo.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/CarPhysics.h"

namespace objects_test {
namespace {

using nw::Key;
using nw::Vec3;

// Frames of the game's 60 a second.
constexpr int kDecideEvery = 12;   // 0.2 s
constexpr int kSeenBefore = 6;     // 0.1 s
constexpr int kShortestPress = 9;  // 0.15 s
constexpr float kCruise = 70;      // km/h
constexpr float kLookAhead = 14;   // metres along the road
// The career levels' roads are at least this wide.
constexpr float kRoadWidth = 10;

struct Seen {
    Vec3 position, forward;
    float kmh = 0;
};

class KeyDriver : public MissionObjects {
protected:
    // Drives the level on the keys until it is decided; true when it was won in time.
    bool driveLevel(int levelNo) {
        mission({{"LevelNo", levelNo}});
        for (Key k : {Key::W, Key::A, Key::D, Key::R}) key(k, false);
        auto& car = *this->car().getComponent<nw::CarPhysics>();
        const game::RouteInfo& route =
            *gm().levels[static_cast<size_t>(levelNo)]->getComponent<game::RouteInfo>();
        std::deque<Seen> seen;
        int frame = 0, releaseAt = 0, pressedAt = 0, stuckFrames = 0, lastSlowMotion = -1000;
        Key pressing = Key::None;
        resets = 0;
        widest = 0;
        while (!gm().win && !gm().missionEnded() && frame < 60 * 300) {
            const nw::Transform& t = this->car().transform();
            seen.push_back({t.position(), t.forward(), car.speed});
            // A stunt's slow motion and its throw are the game's, not the driver's: the
            // landing is left out until the car has had 4 s to find the road again.
            if (nw::Time::timeScale() < 1) lastSlowMotion = frame;
            Vec3 off = aheadOnRoute(route.path, route.loop, t.position(), 0) - t.position();
            if (frame - lastSlowMotion > 240) widest = std::max(widest, std::hypot(off.x, off.z));
            if (seen.size() > kSeenBefore + 1) seen.pop_front();
            if (pressing != Key::None && frame >= releaseAt) release(pressing);
            if (frame % kDecideEvery == 0) {
                const Seen& s = seen.front();  // 0.1 s old
                key(Key::W, s.kmh < kCruise);
                Vec3 to = aheadOnRoute(route.path, route.loop, s.position, kLookAhead) - s.position;
                float error = nw::signedAngle(s.forward, {to.x, 0, to.z}, Vec3::up());
                Key side = error > 0 ? Key::D : Key::A;
                if (std::fabs(error) >= 3) {
                    // Longer presses for bigger errors; past 0.2 s one runs into the next
                    // decision, which may hold it on.
                    if (pressing != side) {
                        release(pressing);
                        key(side, true);
                        pressing = side;
                        pressedAt = frame;
                    }
                    releaseAt = frame + kShortestPress + static_cast<int>(std::fabs(error) / 3);
                } else if (pressing != Key::None) {
                    releaseAt = std::max(frame, pressedAt + kShortestPress);
                }
                stuckFrames = std::fabs(s.kmh) < 3 ? stuckFrames + kDecideEvery : 0;
                if (stuckFrames >= 120) {  // two seconds without moving: R, as a player does
                    key(Key::R, true);
                    step(1);
                    key(Key::R, false);
                    stuckFrames = 0;
                    ++resets;
                }
            }
            step(1);
            ++frame;
        }
        seconds = static_cast<float>(frame) / 60;
        return gm().win && !failed();
    }
    void key(Key k, bool down) {
        bool& held = held_[static_cast<size_t>(k)];
        if (held == down) return;
        held = down;
        engine.input().queueKey(k, down);
    }
    void release(Key& k) {
        if (k != Key::None) key(k, false);
        k = Key::None;
    }
    float seconds = 0;
    int resets = 0;
    float widest = 0;  // metres from the road's centre line

private:
    std::array<bool, 512> held_{};
};

TEST_F(KeyDriver, FinishesCareerLevelsOneFiveAndTwentyWithinTheirBudgets) {
    for (int levelNo : {0, 4, 19}) {  // levels 1, 5 and 20 in the level list
        SCOPED_TRACE("level " + std::to_string(levelNo + 1));
        EXPECT_TRUE(driveLevel(levelNo))
            << "checkpoints " << gm().CollectCheckPoint << " of " << gm().totalcheckpoint
            << " after " << seconds << " s of " << gm().totalTime << " s, " << resets << " resets";
        EXPECT_LT(seconds, gm().totalTime);
        // The raw key response (no steering help) wanders 20 to 30 m off the line.
        EXPECT_LT(widest, kRoadWidth / 2 + 1.5f) << "kept to the road";
    }
}

}  // namespace
}  // namespace objects_test
