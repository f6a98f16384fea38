// The ghost track: a run sampled at 30 Hz from uneven frames comes back within a centimetre
// and a degree of the poses driven, the file round-trips, and every kind of bad file is
// refused with its reason.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/replay/GhostTrack.h"

namespace {

using nw::GhostPose;
using nw::GhostTrack;
using nw::Quat;
using nw::Vec3;

// A car on a circle of 40 m at 20 m/s, its wheels turning with the distance driven.
GhostPose driven(float t) {
    // Half a radian a second on a 40 m radius gives the 20 m/s.
    float a = t * 0.5f;
    GhostPose p;
    p.position = {40 * std::cos(a), 0.5f + 0.1f * std::sin(3 * t), 40 * std::sin(a)};
    p.rotation = Quat::euler(0, -a * 57.2958f, 2 * std::sin(t));
    // Distance over 0.35 is the turn in radians, then made degrees and wrapped at 360: after one
    // second, 20 m gives about 3274 degrees, stored as 34.
    for (float& w : p.wheelSpin) w = std::fmod(t * 20 / 0.35f * 57.2958f, 360.0f);
    p.steer = 10 * std::sin(t);
    return p;
}

// Records driven() through the recorder and fills in the header fields. The bad-file test counts
// bytes on the eight letters of this level name and on there being two splits, so changing either
// moves its offsets.
GhostTrack recorded(float seconds) {
    nw::GhostRecorder rec;
    float t = 0;
    // Frames of uneven length, as a busy machine gives them.
    for (int i = 0; t <= seconds; ++i) {
        rec.add(t, driven(t));
        // Steps of 21, 13 and 13 ms in turn, so the 30 Hz sample times mostly fall between two
        // frames.
        t += (i % 3 == 0) ? 0.021f : 0.013f;
    }
    GhostTrack track;
    track.level = "career 3";
    track.car = 7;
    track.contentVersion = 0x1234abcd5678ef01ull;
    track.runTime = seconds;
    track.splits = {4.5f, 9.25f};
    track.samples = rec.samples();
    return track;
}

TEST(GhostTrack, ARecordedRunMatchesThePosesDrivenAtEachSample) {
    GhostTrack track = recorded(12);
    ASSERT_GE(track.samples.size(), 12u * 30);
    for (size_t i = 0; i < track.samples.size(); ++i) {
        // Sample i stands for the time i / kSampleRate, whatever frames it was made from.
        float t = static_cast<float>(i) / GhostTrack::kSampleRate;
        GhostPose want = driven(t);
        GhostPose got = track.poseAt(t);
        SCOPED_TRACE(t);
        EXPECT_LT(nw::distance(got.position, want.position), 0.01f);
        EXPECT_LT(nw::angle(got.rotation, want.rotation), 1.0f);
        EXPECT_NEAR(got.steer, want.steer, 1.0f);
    }
}

TEST(GhostTrack, BetweenSamplesThePoseBlendsAndAtTheEndsItHolds) {
    GhostTrack track;
    GhostPose a, b;
    b.position = {3, 0, 0};
    b.rotation = Quat::euler(0, 90, 0);
    b.steer = 20;
    track.samples = {a, b};
    // Half a sample step in, so each value should be midway: 1.5 of 3 m, 10 of 20 degrees of
    // steering, 45 of 90 degrees of turn.
    GhostPose mid = track.poseAt(0.5f / GhostTrack::kSampleRate);
    EXPECT_NEAR(mid.position.x, 1.5f, 1e-4f);
    EXPECT_NEAR(mid.steer, 10, 1e-4f);
    EXPECT_NEAR(nw::angle(mid.rotation, Quat::euler(0, 45, 0)), 0, 0.1f);
    // Times before the first sample or after the last hold the nearest one, and a track with no
    // samples gives a zero position instead of failing.
    EXPECT_EQ(track.poseAt(-1).position, a.position);
    EXPECT_EQ(track.poseAt(100).position, b.position);
    EXPECT_EQ(GhostTrack{}.poseAt(1).position, Vec3{});
}

TEST(GhostTrack, TheFileKeepsEverythingAndIsCompressed) {
    GhostTrack track = recorded(20);
    std::string bytes = nw::encodeGhost(track);
    EXPECT_LT(bytes.size(), track.samples.size() * 48) << "the samples are compressed";
    std::string why;
    auto back = nw::decodeGhost(bytes, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->level, "career 3");
    EXPECT_EQ(back->car, 7);
    EXPECT_EQ(back->contentVersion, track.contentVersion);
    EXPECT_FLOAT_EQ(back->runTime, 20);
    EXPECT_EQ(back->splits, track.splits);
    ASSERT_EQ(back->samples.size(), track.samples.size());
    for (size_t i = 0; i < track.samples.size(); ++i) {
        // Compared exactly, not within a tolerance: packing the samples must lose nothing.
        EXPECT_EQ(back->samples[i].position, track.samples[i].position);
        EXPECT_EQ(back->samples[i].rotation, track.samples[i].rotation);
        EXPECT_EQ(back->samples[i].wheelSpin, track.samples[i].wheelSpin);
    }
}

TEST(GhostTrack, BadFilesAreRefusedWithTheirReason) {
    const std::string good = nw::encodeGhost(recorded(3));
    // Flips one bit of the byte, so it is sure to differ while the file keeps its length.
    auto flipped = [&](size_t at) {
        std::string b = good;
        b[at] = static_cast<char>(b[at] ^ 0x40);
        return b;
    };
    std::string otherVersion = good;
    // The format version follows the eight bytes of magic.
    otherVersion[8] = 2;
    std::string lyingCount = good;
    // The sample count sits after magic, version, name, car, content version, time, splits.
    size_t countAt = 8 + 4 + 4 + 8 + 4 + 8 + 4 + 4 + 2 * 4;
    // Makes the count claim many thousands of samples where three seconds hold about ninety.
    lyingCount[countAt + 2] = 0x7f;
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    // Each case spoils the good file in one way. The cut at 30 falls inside the content version,
    // which fills bytes 28 to 35. Byte 17 is the second letter of the name, so the file still has
    // its right shape and only its contents are wrong.
    const Case cases[] = {
        {"empty", "", "not a ghost file"},
        {"a save file", "SQLite format 3", "not a ghost file"},
        {"magic only", good.substr(0, 8), "truncated"},
        {"another format", otherVersion, "written in another format version"},
        {"cut in the header", good.substr(0, 30), "truncated"},
        {"cut in the samples", good.substr(0, good.size() / 2), "truncated"},
        {"last byte lost", good.substr(0, good.size() - 1), "truncated"},
        {"a flipped sample byte", flipped(good.size() - 20), "damaged"},
        {"a flipped name byte", flipped(17), "damaged"},
        {"a lying sample count", lyingCount, "damaged"},
        {"bytes appended", good + "xx", "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(nw::decodeGhost(c.bytes, &why));
        // The exact reason is compared, so a file refused on the wrong grounds fails as well.
        EXPECT_EQ(why, c.why);
    }
}

}  // namespace
