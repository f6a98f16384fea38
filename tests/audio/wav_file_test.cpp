// WAV files as the sound capture writes them and the checks read them: a round trip keeps
// every sample, full scale is clipped rather than wrapped, and bytes that are no 16-bit PCM
// WAV (cut short, another format, a chunk claiming more than is there) read as nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/WavFile.h"

namespace nw {
namespace {

TEST(WavFile, RoundTripKeepsTheSamples) {
    PcmSound s;
    s.rate = 22050;
    s.channels = 2;
    s.samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
    const std::string bytes = encodeWav(s);
    EXPECT_EQ(bytes.size(), 44u + 2 * s.samples.size());
    auto back = decodeWav(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rate, 22050);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->samples, s.samples);
    EXPECT_EQ(toPcm(1.5f), 32767);
    EXPECT_EQ(toPcm(-3), -32767);
    EXPECT_EQ(toPcm(0.5f), 16384);
}

TEST(WavFile, WhatIsNoPcmWavReadsAsNothing) {
    PcmSound s;
    s.samples = {1, 2, 3, 4};
    const std::string good = encodeWav(s);
    std::string otherFormat = good;
    otherFormat[20] = 3;  // IEEE float
    std::string eightBit = good;
    eightBit[34] = 8;
    std::string overlong = good;
    overlong[40] = static_cast<char>(0xff);  // the data chunk claims more than follows
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in the header", good.substr(0, 30)},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"float samples", otherFormat},
        {"8-bit samples", eightBit},
        {"a chunk longer than the file", overlong},
        {"data before its format", good.substr(0, 12) + good.substr(36)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeWav(c.bytes));
    }
}

}  // namespace
}  // namespace nw
