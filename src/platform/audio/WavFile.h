// Sound to and from WAV files (16-bit PCM), for listening to a headless run and for the
// checks that read one back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nw {

struct PcmSound {
    int rate = 44100;
    int channels = 2;
    std::vector<int16_t> samples;  // interleaved
};

// The file's bytes: a RIFF header and the samples.
std::string encodeWav(const PcmSound& sound);
// The samples of a 16-bit PCM WAV file's bytes; nothing if they are not one.
std::optional<PcmSound> decodeWav(const std::string& bytes);

// A mixer sample (-1 to 1) as 16-bit PCM.
int16_t toPcm(float x);

}  // namespace nw
