// The mixer hears placed sounds from the drawing camera: a car on the camera's right is in
// the right ear, one far off is quieter, a flat sound is in both alike, a car driving past
// is heard higher coming than going (and a reset makes no squeal), and however many loud
// sounds pile up the mix never reaches full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/audio/Doppler.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace nw {
namespace {

// A steady 440 Hz tone at half scale.
class Tone final : public SoundGenerator {
public:
    void render(float* out, int frames, int rate, float) override {
        for (int i = 0; i < frames; ++i, ++n_)
            out[i] = 0.5f * std::sin(2 * 3.14159265f * 440 * static_cast<float>(n_) /
                                     static_cast<float>(rate));
    }

private:
    long n_ = 0;
};

class MixerPlace : public ::testing::Test {
protected:
    Engine engine;
    Mixer mixer;
    Transform* camera = nullptr;
    AudioSource* car = nullptr;

    void SetUp() override {
        Log::setEcho(false);
        AudioListener::setVolume(1);
        engine.buildScene("mix", [&](Scene& s) {
            GameObject& cam = s.create("camera");
            cam.addComponent<Camera>();
            camera = &cam.transform();
            GameObject& o = s.create("car");
            car = &o.addComponent<AudioSource>();
            car->generator = std::make_shared<Tone>();
            car->spatialBlend = 1;
            car->minDistance = 5;
            car->maxDistance = 200;
        });
        engine.frame(1.0f / 60);
    }
    struct Ears {
        double left = 0, right = 0;
    };
    // RMS in each ear of the next tenth of a second (after a block to settle the ramp).
    Ears hear() {
        std::vector<float> out(2 * 4410, 0.0f);
        mixer.mix(engine, out.data(), 4410);
        std::fill(out.begin(), out.end(), 0.0f);
        mixer.mix(engine, out.data(), 4410);
        Ears e;
        for (size_t i = 0; i < out.size(); i += 2) {
            e.left += static_cast<double>(out[i]) * out[i];
            e.right += static_cast<double>(out[i + 1]) * out[i + 1];
        }
        return {std::sqrt(e.left / 4410), std::sqrt(e.right / 4410)};
    }
};

TEST_F(MixerPlace, PlacedSoundsFollowWhereTheyAreAgainstTheCamera) {
    struct Case {
        const char* name;
        Vec3 car;
        float cameraYaw;  // degrees
        int side;         // -1 left, 0 centre, 1 right
    };
    const Case cases[] = {
        {"ahead", {0, 0, 4}, 0, 0},
        {"behind", {0, 0, -4}, 0, 0},
        {"on the right", {4, 0, 0}, 0, 1},
        {"on the left", {-4, 0, 0}, 0, -1},
        // Turned to face +X, the car at +Z is on the camera's left.
        {"ahead of an unturned camera, left of a turned one", {0, 0, 4}, 90, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        car->transform().setPosition(c.car);
        camera->setEulerAngles({0, c.cameraYaw, 0});
        Ears e = hear();
        EXPECT_GT(e.left + e.right, 0.2);
        const int heard = e.right > 3 * e.left ? 1 : e.left > 3 * e.right ? -1 : 0;
        EXPECT_EQ(heard, c.side) << e.left << " " << e.right;
        EXPECT_NEAR(c.side == 0 ? e.left - e.right : 0, 0, 0.01);
    }
    camera->setEulerAngles({0, 0, 0});
    car->transform().setPosition({0, 0, 5});
    const double near = hear().left;
    car->transform().setPosition({0, 0, 50});
    EXPECT_NEAR(hear().left, near / 10, near * 0.02) << "ten times as far, a tenth as loud";
    car->transform().setPosition({0, 0, 250});
    EXPECT_LT(hear().left, 1e-6) << "past its far distance";
    // A flat sound (the interface, the music) is in both ears, wherever it is.
    car->spatialBlend = 0;
    car->transform().setPosition({100, 0, 0});
    Ears flat = hear();
    EXPECT_NEAR(flat.left, flat.right, 1e-6);
    EXPECT_NEAR(flat.left, 0.5 / std::sqrt(2.0), 0.01);
}

// Zero crossings of the left ear over a block, as a frequency.
double pitchOf(const std::vector<float>& stereo, int rate) {
    int crossings = 0;
    for (size_t i = 2; i < stereo.size(); i += 2)
        if ((stereo[i - 2] < 0) != (stereo[i] < 0)) ++crossings;
    return 0.5 * crossings * rate / (static_cast<double>(stereo.size()) / 2);
}

TEST_F(MixerPlace, ACarDrivingPastIsHeardHigherComingThanGoing) {
    auto tone = std::make_shared<AudioClip>();
    tone->samples.resize(44100);
    for (size_t i = 0; i < tone->samples.size(); ++i)
        tone->samples[i] = 0.5f * std::sin(2 * 3.14159265f * 1000 * static_cast<float>(i) / 44100);
    car->generator = nullptr;
    car->clip = tone;
    car->loop = true;
    car->play();
    // At 30 m/s along a line 4 m to the camera's right, from 90 m ahead to 60 m behind, mixed
    // a frame's worth at a time and measured a tenth of a second at a time (the first second
    // is the mixer getting to know its speed).
    const float c = kSpeedOfSound;
    std::vector<float> window;
    struct Heard {
        float z;
        double hz;
    };
    std::vector<Heard> heard;
    auto frame = [&](Vec3 at) {
        car->transform().setPosition(at);
        engine.frame(1.0f / 60);
        std::vector<float> out(2 * 735, 0.0f);
        mixer.mix(engine, out.data(), 735);
        window.insert(window.end(), out.begin(), out.end());
        if (window.size() >= 2 * 4410) {
            heard.push_back({at.z, pitchOf(window, 44100)});
            window.clear();
        }
    };
    for (int i = 0; i <= 300; ++i) frame({4, 0, 90 - 0.5f * static_cast<float>(i)});
    ASSERT_GE(heard.size(), 20u);
    float dropped = 1e9f;  // where it was first heard below its own pitch
    for (size_t i = 0; i < heard.size(); ++i) {
        const Heard& h = heard[i];
        SCOPED_TRACE(h.z);
        if (h.z > 25 && h.z < 60) {
            EXPECT_NEAR(h.hz, 1000 * c / (c - 30), 6) << "coming: higher";
        }
        if (h.z < -25) {
            EXPECT_NEAR(h.hz, 1000 * c / (c + 30), 6) << "going: lower";
        }
        if (h.z < 60 && i > 0) {
            EXPECT_LE(h.hz, heard[i - 1].hz + 6) << "only ever down (to a crossing a window)";
        }
        if (h.hz < 998 && dropped > 1e8f) dropped = h.z;
    }
    EXPECT_GT(dropped, -8) << "the drop comes as it passes, not long after";
    // Put back 120 m ahead at once, then left standing: no squeal, then its own pitch.
    heard.clear();
    window.clear();
    for (int i = 0; i < 60; ++i) frame({4, 0, 60});
    ASSERT_EQ(heard.size(), 10u);
    for (const Heard& h : heard) EXPECT_NEAR(h.hz, 1000, 1000 * c / (c - 30) - 1000 + 6);
    EXPECT_NEAR(heard.back().hz, 1000, 6) << "standing: as it is";
}

TEST_F(MixerPlace, APileOfLoudSoundsStaysUnderFullScale) {
    car->spatialBlend = 0;
    for (int i = 0; i < 10; ++i) car->playOneShot(synthClip("crash"));
    std::vector<float> out(2 * 4410, 0.0f);
    mixer.mix(engine, out.data(), 4410);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.9f) << "loud enough to test the limit";
    EXPECT_LT(peak, 1.0f);
}

}  // namespace
}  // namespace nw
