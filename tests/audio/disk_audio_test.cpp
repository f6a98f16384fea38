// Sound through SDL's disk driver, read back from its file: the countdown bip has its
// pitch and length in both ears alike, and the listener volume silences everything.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace nw::test {
namespace {

// Plays a synthesised bip through a real audio device whose SDL driver writes raw samples to a
// file, then measures that file. One helper does the whole round: it sets up the driver, engine
// and source, runs frames in real time, closes the device and returns the left channel. The tests
// differ in listener volume and in what they measure, pitch and length or the loudest sample.
class DiskAudio : public ::testing::Test {
protected:
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("nw_audio_" + std::to_string(::getpid()) + ".raw");
    void TearDown() override {
        // The volume is static and outlives the test's engine, so a test that muted it must not
        // leave the next one silent.
        AudioListener::setVolume(1);
        std::filesystem::remove(file);
    }

    // Plays a bip for `seconds` of real time and returns what the device got in its left
    // ear, checking that the right one heard the same.
    std::vector<float> record(float listenerVolume, float seconds) {
        // SDL reads these variables when audio starts, so they have to be set before the device is
        // opened.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        Log::setEcho(false);
        Engine engine;
        AudioSource* source = nullptr;
        engine.buildScene("sound", [&](Scene& s) {
            source = &s.create("SoundManager").addComponent<AudioSource>();
        });
        auto& device = engine.addSystem(std::make_unique<AudioDevice>(engine));
        EXPECT_TRUE(device.open());
        EXPECT_STREQ(device.driver(), "disk");
        AudioListener::setVolume(listenerVolume);
        source->playOneShot(synthClip("bip"));
        auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::duration<float>(seconds)) {
            engine.frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        // Closing first ends the writing, so the size read next covers the complete recording.
        device.close();
        std::vector<float> samples(std::filesystem::file_size(file) / sizeof(float));
        std::FILE* f = std::fopen(file.c_str(), "rb");
        // ASSERT cannot be used in a function that returns a value, hence EXPECT followed by a
        // test of the pointer.
        EXPECT_NE(f, nullptr);
        if (f) {
            EXPECT_EQ(std::fread(samples.data(), sizeof(float), samples.size(), f), samples.size());
            std::fclose(f);
        }
        std::vector<float> left(samples.size() / 2);
        for (size_t i = 0; i < left.size(); ++i) {
            left[i] = samples[2 * i];
            EXPECT_FLOAT_EQ(samples[2 * i + 1], left[i]) << "a flat sound is centred";
            // One mismatch is enough; going on could report thousands of samples.
            if (samples[2 * i + 1] != left[i]) break;
        }
        return left;
    }
};

TEST_F(DiskAudio, BipHasItsFrequencyAndLength) {
    std::vector<float> s = record(1, 0.6f);
    // At least 11025 samples, a quarter of a second.
    ASSERT_GT(s.size(), 44100u / 4);
    size_t first = s.size(), last = 0;
    // The start values are reversed on purpose: if no sample passes the threshold, first stays
    // above last and the assertion below fails.
    for (size_t i = 0; i < s.size(); ++i)
        if (std::fabs(s[i]) > 0.05f) {
            first = std::min(first, i);
            last = i;
        }
    ASSERT_LT(first, last) << "nothing audible was written";
    double length = static_cast<double>(last - first) / 44100.0;
    EXPECT_NEAR(length, kBipSeconds, 0.01);
    // A tone changes sign twice per cycle, so 100 crossings in 0.1 s would mean 500 Hz.
    int crossings = 0;
    for (size_t i = first + 1; i <= last; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    EXPECT_NEAR(crossings / 2.0 / length, kBipHz, kBipHz * 0.03);
}

TEST_F(DiskAudio, ListenerVolumeZeroIsSilence) {
    std::vector<float> s = record(0, 0.4f);
    // An empty recording would also have a peak of zero, so some sound data must have been
    // written.
    ASSERT_GT(s.size(), 44100u / 8);
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 1e-4f);
}

}  // namespace
}  // namespace nw::test
