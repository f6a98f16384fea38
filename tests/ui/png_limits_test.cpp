// Pictures from outside, PNG only, decoded under bounds: image data far beyond what the declared
// size needs is refused before it is inflated (a 1x1 picture once inflated to gigabytes), honest
// pictures of every sort still decode, and decoding runs off the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "platform/render/PictureDecode.h"
#include "platform/render/PictureJob.h"
#include "platform/render/PngWriter.h"
#include "support/HandMadePng.h"

namespace nw::test {
namespace {

std::string noisePng(int w, int h) {
    std::mt19937 rng(7);
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
    for (auto& b : px) b = static_cast<uint8_t>(rng());
    const std::string file = ::testing::TempDir() + "nw-noise.png";
    EXPECT_TRUE(writePng(file, w, h, px));
    std::FILE* f = std::fopen(file.c_str(), "rb");
    std::string bytes;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    std::fclose(f);
    std::remove(file.c_str());
    return bytes;
}

TEST(PngLimits, DataFarBeyondTheDeclaredSizeIsRefusedAndHonestPicturesDecode) {
    const std::string onePixel = std::string(1, '\0') + "\x10\x20\x30\x40";
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;  // empty: decodes
    };
    const Case cases[] = {
        {"one pixel", handMadePng(1, 1, onePixel), ""},
        {"one pixel and 32 MB more inflated",
         handMadePng(1, 1, onePixel + std::string(32u << 20, '\0')), "far more than a picture"},
        {"interlaced 3x3", handMadePng(3, 3, std::string(42, '\0'), 1),  // the seven passes
         ""},
        {"declared wider than allowed", handMadePng(100000, 1, onePixel), "exceeds 2048 pixels"},
        {"too little data", handMadePng(4, 4, onePixel), "not a picture"},
        {"incompressible noise", noisePng(64, 64), ""},
        // stb_image once read these: past a table's end and into an overflowing size.
        {"a JPEG", std::string("\xff\xd8\xff\xc4\xb0") + std::string(90, '\0'),
         "only PNG pictures are read"},
        {"a PNM", "P661616116166x61", "only PNG pictures are read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture p;
        std::string why;
        const bool ok = decodePicture(c.bytes, p, why, 2048);
        EXPECT_EQ(ok, std::string(c.reason).empty()) << why;
        if (ok) {
            EXPECT_EQ(p.rgba.size(), static_cast<size_t>(p.width) * p.height * 4);
        } else {
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
            EXPECT_TRUE(p.rgba.empty());
        }
    }
    Picture p;
    std::string why;
    ASSERT_TRUE(decodePicture(handMadePng(1, 1, onePixel), p, why));
    EXPECT_EQ(std::vector<uint8_t>(p.rgba.begin(), p.rgba.end()),
              (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x40}));
}

TEST(PngLimits, AJobDecodesOnAnotherThreadAndGivesTheSameAnswer) {
    struct Case {
        std::string bytes;
        bool ok;
    };
    const Case cases[] = {{noisePng(16, 8), true}, {"<html>", false}};
    for (const Case& c : cases) {
        PictureJob job = PictureJob::start(c.bytes, 2048);
        for (int i = 0; i < 2000 && !job.isDone(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(job.isDone());
        EXPECT_EQ(job.ok(), c.ok);
        EXPECT_EQ(job.error().empty(), c.ok);
        Picture p = job.take();
        EXPECT_EQ(p.width, c.ok ? 16 : 0);
    }
}

}  // namespace
}  // namespace nw::test
