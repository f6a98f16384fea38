// A scripted drive heard headless: --sound-out writes what the run sounded like, and the
// file shows the car's engine as a player hears it: audible from the start, never clipped,
// its firing note rising as the car gathers speed; a window run refuses the option.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CliTestFiles.h"
#include "platform/audio/WavFile.h"

namespace {

// The strongest frequency from 35 to 200 Hz in `seconds` of `left` from `from`, looked
// for in a copy averaged down to a quarter of the rate (the engine note's fundamental).
double firingNote(const nw::PcmSound& s, double from, double seconds) {
    const int down = 4;
    const double rate = static_cast<double>(s.rate) / down;
    std::vector<double> x;
    const auto first = static_cast<size_t>(from * s.rate),
               n = static_cast<size_t>(seconds * s.rate);
    for (size_t i = first; i + down <= first + n; i += down) {
        double sum = 0;
        for (size_t k = 0; k < static_cast<size_t>(down); ++k) sum += s.samples[2 * (i + k)];
        x.push_back(sum / down);
    }
    double best = 0, bestStrength = -1;
    for (double hz = 35; hz <= 200; hz += 0.5) {
        const double c = 2 * std::cos(2 * 3.14159265358979 * hz / rate);
        double s1 = 0, s2 = 0;
        for (double v : x) {
            const double t = v + c * s1 - s2;
            s2 = s1;
            s1 = t;
        }
        if (double e = s1 * s1 + s2 * s2 - c * s1 * s2; e > bestStrength) {
            bestStrength = e;
            best = hz;
        }
    }
    return best;
}

TEST(SoundOut, AScriptedDriveIsHeardWithTheEngineRisingAndNothingClipped) {
    cli_test::TempDir dir;
    const std::string script = dir.file("drive.txt"), wav = dir.file("drive.wav");
    cli_test::writeFile(script, "1f key-down W\n");
    auto r = cli_test::runGame({"--headless", "--scene", "2", "--set", "Mode=1", "--set", "Sound=1",
                                "--set", "MUSIC=0", "--data-dir", dir.file("data"), "--input",
                                script, "--seconds", "8", "--sound-out", wav});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto sound = nw::decodeWav(cli_test::readFile(wav));
    ASSERT_TRUE(sound);
    ASSERT_EQ(sound->channels, 2);
    ASSERT_EQ(sound->rate, 44100);
    EXPECT_NEAR(static_cast<double>(sound->samples.size()) / 2 / 44100, 8, 0.05);
    int clipped = 0;
    double energy = 0;
    for (int16_t v : sound->samples) {
        clipped += std::abs(v) >= 32700;
        energy += static_cast<double>(v) * v;
    }
    EXPECT_EQ(clipped, 0);
    EXPECT_GT(std::sqrt(energy / static_cast<double>(sound->samples.size())), 0.03 * 32767)
        << "the engine is heard";
    // Idling through the briefing (once the car has settled on its wheels, a blip of revs in
    // the first second), then pulling away: the note climbs with the revs.
    const double idle = firingNote(*sound, 1.0, 0.5), pulling = firingNote(*sound, 7.4, 0.5);
    EXPECT_GT(pulling, idle * 1.2) << idle << " Hz idling, " << pulling << " Hz at 7.4 s";
    EXPECT_GT(idle, 35);
}

TEST(SoundOut, IsForHeadlessRunsAndAnUnwritableFileFailsTheRun) {
    cli_test::TempDir dir;
    auto windowed =
        cli_test::runGame({"--sound-out", dir.file("x.wav"), "--data-dir", dir.file("data")});
    EXPECT_EQ(windowed.exitCode, 2);
    EXPECT_NE(windowed.err.find("--sound-out is for --headless runs"), std::string::npos)
        << windowed.err;
    auto unwritable =
        cli_test::runGame({"--headless", "--frames", "3", "--data-dir", dir.file("data"),
                           "--sound-out", dir.file("no-such-folder/x.wav")});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.out.find("the sound could not be written"), std::string::npos)
        << unwritable.out;
}

}  // namespace
