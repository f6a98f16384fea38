// The police light bar: the 12-step lamp pattern over frames at two step rates, one step
// per frame at most, and the siren's clip, mute and restart.
#include <gtest/gtest.h>

#include "game/camera/PoliceLights1.h"
#include "platform/audio/Clips.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

using game::PoliceLights1;

class PoliceLightsTest : public EngineTest {
protected:
    PoliceLights1* bar = nullptr;
    Light* red = nullptr;
    Light* blue = nullptr;
    AudioSource* siren = nullptr;

    void make(float time, std::vector<AudioClipPtr> clips) {
        build([&](Scene& s) {
            GameObject& o = s.create("police");
            siren = &o.addComponent<AudioSource>();
            siren->loop = true;
            red = &s.create("red", &o).addComponent<Light>();
            blue = &s.create("blue", &o).addComponent<Light>();
            bar = &o.addComponent<PoliceLights1>();
            bar->time = time;
            bar->policeAudioSource = siren;
            bar->policeAudioClips = std::move(clips);
            bar->RedLights.push_back(red);
            bar->BlueLights.push_back(blue);
        });
    }
    // "R", "B" or "-" for the lamps lit now.
    std::string lamps() const {
        return red->enabled() && blue->enabled() ? "RB"
               : red->enabled()                  ? "R"
               : blue->enabled()                 ? "B"
                                                 : "-";
    }
};

TEST_F(PoliceLightsTest, TwelveStepsFlashRedTwiceBlueTwiceThenPauseAtEitherRate) {
    // Two frames per step at both rates: 0.05 s steps (0.6 s cycles) at 20 per second,
    // 0.1 s steps (1.2 s cycles) at 10.
    const struct { float time, frame; } rates[] = {{20, 0.025f}, {10, 0.05f}};
    const char* const cycle[] = {"R", "-", "R", "-", "B", "-", "B", "-", "-", "-", "-", "-"};
    for (const auto& r : rates) {
        SCOPED_TRACE("time " + std::to_string(r.time));
        make(r.time, {synthClip("siren")});
        for (int f = 0; f < 48; ++f) {  // two whole cycles
            step(1, r.frame);
            int wantStep = (f / 2) % 12 + 1;
            ASSERT_EQ(bar->step(), wantStep) << "frame " << f + 1;
            ASSERT_EQ(lamps(), cycle[wantStep - 1]) << "frame " << f + 1;
        }
    }
}

TEST_F(PoliceLightsTest, AFrameLongerThanAStepAdvancesOnlyOne) {
    make(20, {});
    for (int f = 1; f <= 5; ++f) {
        step(1, 0.3f);
        EXPECT_EQ(bar->step(), f);
    }
}

TEST_F(PoliceLightsTest, TheSirenPlaysFromCreationMutesWhenOffAndResumesWhenOn) {
    auto a = synthClip("siren"), b = synthClip("beep");
    make(20, {a, b});
    EXPECT_TRUE(siren->isPlaying());
    EXPECT_TRUE(siren->clip == a || siren->clip == b);
    step(3);
    EXPECT_FALSE(siren->mute);

    bar->activeLight = false;
    int stepWhenOff = bar->step();
    step(5);
    EXPECT_TRUE(siren->mute);
    EXPECT_EQ(lamps(), "-");
    EXPECT_EQ(bar->step(), stepWhenOff);
    EXPECT_TRUE(siren->clip == a || siren->clip == b);

    bar->activeLight = true;
    step(1);
    EXPECT_FALSE(siren->mute);
    EXPECT_TRUE(siren->isPlaying());
}

TEST_F(PoliceLightsTest, WithNoClipsNothingPlaysAndOffOnlyMutes) {
    make(20, {});
    EXPECT_FALSE(siren->isPlaying());
    step(1);
    bar->activeLight = false;
    step(1);
    EXPECT_TRUE(siren->mute);
    EXPECT_EQ(lamps(), "-");
}

}  // namespace
}  // namespace nw::test
