// The mixer hears placed sounds from the drawing camera: a car on the camera's right is in
// the right ear, one far off is quieter, a flat sound is in both alike, and however many
// loud sounds pile up the mix never reaches full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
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
