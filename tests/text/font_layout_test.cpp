// Text as the desktop draws it: glyphs rasterised at the size shown (one atlas texel per
// pixel, on whole pixels), lines shaped (kerning, letters beyond Latin-1), '?' for what the
// face lacks, and an atlas that starts over when full and says so.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/text/Font.h"
#include "platform/text/FontFile.h"

namespace nw {
namespace {

class FontLayout : public ::testing::Test {
protected:
    Font font;
    void SetUp() override { ASSERT_TRUE(font.load(interfaceFontFile())); }

    std::vector<GlyphQuad> quads(const std::string& line, float px, float x = 0,
                                 float baseline = 100) {
        std::vector<GlyphQuad> out;
        font.layout(line, px, x, baseline, [&](const GlyphQuad& q) { out.push_back(q); });
        return out;
    }
    // Total coverage of the atlas under a quad's texture rectangle.
    long ink(const GlyphQuad& q) const {
        const int w = font.atlasWidth(), h = font.atlasHeight();
        long sum = 0;
        for (auto y = static_cast<int>(q.v0 * static_cast<float>(h));
             y < static_cast<int>(q.v1 * static_cast<float>(h)); ++y)
            for (auto x = static_cast<int>(q.u0 * static_cast<float>(w));
                 x < static_cast<int>(q.u1 * static_cast<float>(w)); ++x)
                sum += font.atlas()[static_cast<size_t>(y * w + x)];
        return sum;
    }
};

#ifdef NW_FREETYPE

TEST_F(FontLayout, GlyphsAreDrawnAtTheSizeShownOnWholePixels) {
    // Up to 112 px (an em of 96) text takes the whole pixel size nearest; larger is exact.
    for (float px : {11.0f, 14.0f, 20.0f, 28.0f, 37.5f, 52.0f, 96.0f, 110.0f}) {
        SCOPED_TRACE(px);
        auto q = quads("Hx", px, 10.3f, 100.6f);
        ASSERT_EQ(q.size(), 2u);
        const GlyphQuad& h = q[0];
        // Text of px pixels spans px from DejaVu's ascender to its descender (2384 units),
        // where its capitals are 1493 units tall; rounding and hinting move that by a pixel
        // or so.
        EXPECT_NEAR(h.y1 - h.y0, 1493.0f / 2384.0f * px, 1.6f);
        // The capital sits on the baseline, rounded to the pixel.
        EXPECT_NEAR(h.y1, 101.0f, 1.01f);
        for (const GlyphQuad& g : q) {
            EXPECT_GT(ink(g), 0);
            EXPECT_FLOAT_EQ(g.x0, std::round(g.x0)) << "between pixels: blurred";
            EXPECT_FLOAT_EQ(g.y0, std::round(g.y0));
            // One texel per pixel: not a bitmap of another size scaled.
            EXPECT_NEAR((g.u1 - g.u0) * static_cast<float>(font.atlasWidth()), g.x1 - g.x0, 0.01f);
            EXPECT_NEAR((g.v1 - g.v0) * static_cast<float>(font.atlasHeight()), g.y1 - g.y0, 0.01f);
        }
    }
}

TEST_F(FontLayout, LinesAreShaped) {
    const float px = 40;
    // Kerning pulls A and V together.
    EXPECT_LT(font.measure("AV", px), font.measure("A", px) + font.measure("V", px) - 1);
    // Greek and Cyrillic are in the face: drawn as themselves, not as question marks.
    const float q = font.measure("?", px);
    EXPECT_NE(font.measure("\xce\xa9", px), q);  // Omega
    EXPECT_NE(font.measure("\xd0\x96", px), q);  // Zhe
    EXPECT_EQ(quads("\xce\xa9\xd0\x96", px).size(), 2u);
    // A private-use code point the face lacks, and a byte that is no UTF-8, are '?'.
    EXPECT_FLOAT_EQ(font.measure("\xee\x80\x80", px), q);
    EXPECT_FLOAT_EQ(font.measure("\xff", px), q);
    // Widths grow with the size (exactly, above the sizes rounded to whole pixels).
    EXPECT_NEAR(font.measure("nitroway", 6 * px), 2 * font.measure("nitroway", 3 * px), 0.01f);
}

TEST_F(FontLayout, AFullAtlasStartsOverAndNewQuadsPointAtTheirGlyphs) {
    const uint64_t first = font.atlasGeneration();
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    uint64_t version = font.atlasVersion();
    for (float px = 150; px <= 300; px += 10) {  // ems 8 or more pixels apart
        quads(alphabet, px);
        EXPECT_GT(font.atlasVersion(), version) << "new glyphs change the pixels";
        version = font.atlasVersion();
    }
    EXPECT_GT(font.atlasGeneration(), first) << "some 900 large glyphs fit no 2048 atlas";
    // What is laid out now is cut from the atlas as it is now.
    const uint64_t now = font.atlasGeneration();
    auto last = quads("Wg", 250);
    ASSERT_EQ(font.atlasGeneration(), now);
    ASSERT_EQ(last.size(), 2u);
    for (const GlyphQuad& g : last) EXPECT_GT(ink(g), 1000);
    // Glyphs already drawn are reused: laying the same line out again adds nothing.
    const uint64_t before = font.atlasVersion();
    quads("Wg", 250);
    EXPECT_EQ(font.atlasVersion(), before);
}

#endif

TEST_F(FontLayout, QuadsFollowThePenAndFitTheMeasuredWidth) {
    const float px = 24;
    auto q = quads("nitroway", px, 50, 100);
    ASSERT_EQ(q.size(), 8u);
    const float w = font.measure("nitroway", px);
    for (size_t i = 0; i < q.size(); ++i) {
        EXPECT_GE(q[i].x0, 50 - 2);
        EXPECT_LE(q[i].x1, 50 + w + 2);
        EXPECT_LT(q[i].y0, 100);  // above the baseline
        EXPECT_GT(ink(q[i]), 0);
        if (i > 0) {
            EXPECT_GT(q[i].x0, q[i - 1].x0);
        }
    }
    EXPECT_TRUE(quads("", px).empty());
    EXPECT_TRUE(quads("   ", px).empty()) << "spaces advance but draw nothing";
    EXPECT_GT(font.measure("a b", px), font.measure("ab", px));
}

}  // namespace
}  // namespace nw
