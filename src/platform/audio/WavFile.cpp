// RIFF/WAVE with one "fmt " chunk (PCM, 16 bits) and one "data" chunk, little-endian.
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nw {
namespace {

// Low byte first: 0x1234 in two bytes goes out as 0x34, 0x12.
void put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// The caller must have checked that all the bytes lie inside `in`. Going through unsigned char
// keeps a byte of 0x80 or more from sign-extending over the higher bits.
uint32_t get(const std::string& in, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + static_cast<size_t>(i)]))
             << (8 * i);
    return v;
}

}  // namespace

int16_t toPcm(float x) {
    // Clamped before scaling, so loud peaks flatten instead of wrapping round. Both ends are
    // symmetric: -1 gives -32767, never -32768.
    return static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
}

std::string encodeWav(const PcmSound& sound) {
    const auto data = static_cast<uint32_t>(sound.samples.size() * 2);
    const auto channels = static_cast<uint32_t>(sound.channels);
    const auto rate = static_cast<uint32_t>(sound.rate);
    std::string out;
    out.reserve(44 + data);
    out += "RIFF";
    // The RIFF size leaves out its own eight-byte header: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36.
    put(out, 36 + data, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, channels, 2);
    put(out, rate, 4);
    put(out, rate * channels * 2, 4);
    put(out, channels * 2, 2);
    put(out, 16, 2);
    out += "data";
    put(out, data, 4);
    for (int16_t s : sound.samples) put(out, static_cast<uint16_t>(s), 2);
    return out;
}

std::optional<PcmSound> decodeWav(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    PcmSound sound;
    bool format = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = get(bytes, at + 4, 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap, and
        // later reads stay inside the chunk.
        if (size > bytes.size() - body) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            if (get(bytes, body, 2) != 1 || get(bytes, body + 14, 2) != 16) return std::nullopt;
            sound.channels = static_cast<int>(get(bytes, body + 2, 2));
            sound.rate = static_cast<int>(get(bytes, body + 4, 4));
            format = sound.channels > 0 && sound.rate > 0;
        } else if (id == "data" && format) {
            // An odd last byte is dropped. A data chunk met before a usable format is skipped like
            // an unknown one.
            sound.samples.resize(size / 2);
            for (size_t i = 0; i < sound.samples.size(); ++i)
                sound.samples[i] = static_cast<int16_t>(get(bytes, body + 2 * i, 2));
            return sound;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace nw
