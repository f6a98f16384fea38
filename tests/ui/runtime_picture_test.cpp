// Pictures decoded at run time: bytes that are no picture or are too large are refused with
// a reason, and a registered picture is drawn by an image that names it as its sprite.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render/PictureDecode.h"
#include "platform/render/PictureRegistry.h"
#include "platform/render/PngWriter.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "render/OffscreenFixture.h"

namespace nw::test {
namespace {

// PNG bytes of a `w` x `h` picture whose left half is red and right half blue.
std::string halvesPng(int w, int h) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool left = x < w / 2;
            px.insert(px.end(), {uint8_t(left ? 255 : 0), 0, uint8_t(left ? 0 : 255), 255});
        }
    auto file = std::filesystem::temp_directory_path() /
                ("nw-picture-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    EXPECT_TRUE(writePng(file.string(), w, h, px));
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::filesystem::remove(file);
    return s.str();
}

TEST(PictureDecode, ReadsPngsAndRefusesWhatItCannotShow) {
    Picture p;
    std::string why;
    ASSERT_TRUE(decodePicture(halvesPng(4, 2), p, why)) << why;
    EXPECT_EQ(p.width, 4);
    EXPECT_EQ(p.height, 2);
    ASSERT_EQ(p.rgba.size(), 32u);
    EXPECT_EQ(p.rgba[0], 255);   // top left red
    EXPECT_EQ(p.rgba[14], 255);  // top right blue

    const std::string png = halvesPng(9, 2);
    struct Case {
        const char* what;
        std::string bytes;
        int maxSide;
        const char* reason;
    };
    const Case cases[] = {
        {"no bytes", "", 100, "no bytes"},
        {"html", "<html>404</html>", 100, "not a picture"},
        {"cut in half", png.substr(0, png.size() / 2), 100, "not a picture"},
        {"wider than allowed", png, 8, "exceeds 8 pixels"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(decodePicture(c.bytes, p, why, c.maxSide)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        EXPECT_EQ(p.width, 0) << c.what;
        EXPECT_TRUE(p.rgba.empty()) << c.what;
    }
}

class RuntimePictureDraw : public OffscreenFixture {};

TEST_F(RuntimePictureDraw, AnImageDrawsTheRegisteredPicture) {
    Picture p;
    std::string why;
    ASSERT_TRUE(decodePicture(halvesPng(8, 8), p, why)) << why;
    registerPicture("downloaded#1", std::move(p));
    engine.buildScene("picture", [&](Scene& s) {
        GameObject& o = s.create("promo");
        o.addComponent<UiRect>().rect = {0, 0, 1280, 720};
        o.addComponent<Image>().sprite = "downloaded#1";
    });
    Log::clear();
    drawFrame();
    Rgba left = at(width / 8, height / 2), right = at(width * 7 / 8, height / 2);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 60);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 60);
    for (const LogLine& l : Log::lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    forgetPicture("downloaded#1");
}

}  // namespace
}  // namespace nw::test
