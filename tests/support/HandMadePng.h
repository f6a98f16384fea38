// PNG files put together chunk by chunk, for tests of what a decoder does with odd ones.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>

namespace nw::test {

inline void be32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xff));
}

inline void chunk(std::string& png, const char* type, const std::string& body) {
    be32(png, static_cast<uint32_t>(body.size()));
    std::string typed = std::string(type, 4) + body;
    png += typed;
    be32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                          static_cast<uInt>(typed.size()))));
}

// An 8-bit RGBA PNG of `w` x `h` whose image data is `raw` (filter bytes included), deflated.
inline std::string handMadePng(uint32_t w, uint32_t h, const std::string& raw, int interlace = 0) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    ihdr += std::string{8, 6, 0, 0, static_cast<char>(interlace)};
    chunk(png, "IHDR", ihdr);
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string z(size, '\0');
    EXPECT_EQ(
        compress2(reinterpret_cast<Bytef*>(z.data()), &size,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9),
        Z_OK);
    z.resize(size);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    return png;
}

// A 1x1 picture whose image data inflates to `inflated` bytes: a decompression bomb.
inline std::string pictureBomb(size_t inflated) {
    return handMadePng(1, 1,
                       std::string(1, '\0') + "\x10\x20\x30\x40" + std::string(inflated, '\0'));
}

}  // namespace nw::test
