// The connectivity probe: a silent host times out after about a second of frames, a second
// request during a check is dropped, a stopped clock waits for the ping alone, and a host
// that answers says yes at the end of a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AdsFixture.h"
#include "game/ads/AppController_Quellix.h"
#include "platform/core/Time.h"

namespace ads_test {
namespace {

using Probe = game::CheckInternetConnectivity_Quellix;

class ProbeTest : public AdsTest {
protected:
    Probe& probe(bool answers) {
        if (!answers) silentProbe();
        return make("probe").addComponent<Probe>();
    }
    struct Answer {
        int calls = 0;
        bool good = false;
        long frame = -1;
        nw::Phase phase = nw::Phase::Idle;
    };
    Probe::Callback into(Answer& a) {
        return [this, &a](bool good, const nw::Ping&) {
            ++a.calls;
            a.good = good;
            a.frame = engine.frameCount();
            a.phase = engine.phase();
        };
    }
};

TEST_F(ProbeTest, ASilentHostTimesOutAfterASecondOfFramesAndDropsASecondRequest) {
    Probe& p = probe(false);
    EXPECT_EQ(Probe::_instance.get(), &p);
    Answer first, second;
    long start = engine.frameCount();
    p.CheckInternetConnection(into(first));
    p.CheckInternetConnection(into(second));
    EXPECT_TRUE(p.busy);
    step(55);
    EXPECT_EQ(first.calls, 0);
    step(10);
    EXPECT_EQ(first.calls, 1);
    EXPECT_FALSE(first.good);
    EXPECT_NEAR(first.frame - start, 61, 2);
    EXPECT_EQ(first.phase, nw::Phase::EndOfFrame);
    EXPECT_EQ(second.calls, 0) << "dropped, not queued";
    EXPECT_FALSE(p.busy);
    EXPECT_FLOAT_EQ(p.tempTime, 0);
}

TEST_F(ProbeTest, AStoppedClockWaitsForThePingAlone) {
    Probe& p = probe(false);
    Answer a;
    nw::Time::setTimeScale(0);
    p.CheckInternetConnection(into(a));
    step(300);
    EXPECT_EQ(a.calls, 0);
    EXPECT_TRUE(p.busy);
    nw::Time::setTimeScale(1);
    step(65);
    EXPECT_EQ(a.calls, 1);
}

TEST_F(ProbeTest, AnAnsweringHostSaysYes) {
    Probe& p = probe(true);  // loopback: the kernel answers
    p.timeOut = 1e6f;        // only the ping ends this check
    Answer a;
    p.CheckInternetConnection(into(a));
    for (int i = 0; i < 500 && a.calls == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        step(1);
    }
    ASSERT_EQ(a.calls, 1);
    EXPECT_TRUE(a.good);
    EXPECT_EQ(a.phase, nw::Phase::EndOfFrame);
}

TEST(AppController, ConvertsBetweenTheReferenceLayoutAndTheScreen) {
    using A = game::AppController_Quellix;
    A::screenWidth = 1920;
    A::screenHeight = 1080;
    EXPECT_FLOAT_EQ(A::getMWidth(640), 960);
    EXPECT_FLOAT_EQ(A::getMHeight(360), 540);
    EXPECT_FLOAT_EQ(A::getRWidth(960), 640);
    EXPECT_FLOAT_EQ(A::getRHeight(1080), 720);
    A::screenWidth = 1280;
    A::screenHeight = 720;
}

}  // namespace
}  // namespace ads_test
