// Interface drawing offscreen: fills cut their rectangles, labels put glyphs inside theirs,
// buttons that cannot be clicked are greyed.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "render/OffscreenFixture.h"

namespace nw::test {
namespace {

// Builds small scenes, draws them offscreen and judges the result by reading pixels back. The fill
// and scaling tests probe chosen points with green(), the label test scans the whole frame, and
// the greying test compares the same pixel in two frames. Pixels belong to the frame drawn last,
// so a scene or property change shows up only after another drawFrame().
class CanvasDraw : public OffscreenFixture {
protected:
    // With no camera the frame is a dark clear colour; greens below come from the picture.
    bool green(int x, int y) const {
        Rgba p = at(x, y);
        // The bounds leave some slack around pure green, while white fails on red and blue and the
        // dark background fails on green.
        return p.g > 200 && p.r < 60 && p.b < 60;
    }
};

// One fill setting with screen points that must be green or not. Points sit close to the expected
// edge: half of a 400 wide rect starting at 100 ends at x = 300, so 290 is filled and 310 is
// empty. The vertical half grows from the bottom, so y = 210 is filled and 190 is empty.
struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    std::vector<std::pair<int, int>> filled;  // points in the 400x200 rect at (100, 100)
    std::vector<std::pair<int, int>> empty;
};

TEST_F(CanvasDraw, FillAmountsCutTheImageRect) {
    const FillCase cases[] = {
        {"horizontal half",
         FillMethod::Horizontal,
         0.5f,
         {{110, 150}, {290, 290}},
         {{310, 150}, {490, 290}}},
        {"horizontal full", FillMethod::Horizontal, 1.0f, {{110, 150}, {490, 290}}, {{510, 150}}},
        {"horizontal none", FillMethod::Horizontal, 0.0f, {}, {{110, 150}, {290, 200}}},
        {"vertical half",
         FillMethod::Vertical,
         0.5f,
         {{300, 290}, {300, 210}},
         {{300, 110}, {300, 190}}},
        // Radial fills clockwise from the top: a half is the right-hand side.
        {"radial half",
         FillMethod::Radial360,
         0.5f,
         {{310, 120}, {480, 200}, {310, 280}},
         {{290, 120}, {120, 200}, {290, 280}}},
        {"radial quarter",
         FillMethod::Radial360,
         0.25f,
         {{320, 120}, {480, 180}},
         {{480, 260}, {120, 180}}},
    };
    for (const FillCase& fc : cases) {
        SCOPED_TRACE(fc.name);
        // Each case gets a scene of its own; if the full bar of an earlier case were still drawn,
        // the empty points of the next one would come out green.
        engine.buildScene("fill", [&](Scene& s) {
            GameObject& o = s.create("bar");
            o.addComponent<UiRect>().rect = {100, 100, 400, 200};
            auto& img = o.addComponent<Image>();
            img.color = Color::green();
            img.fillMethod = fc.method;
            img.fillAmount = fc.amount;
        });
        drawFrame();
        for (auto [x, y] : fc.filled) EXPECT_TRUE(green(x, y)) << x << "," << y;
        for (auto [x, y] : fc.empty) EXPECT_FALSE(green(x, y)) << x << "," << y;
    }
}

TEST_F(CanvasDraw, CanvasScalesWithTheWindowSize) {
    // A 640x360 frame is the reference layout at half scale.
    session->renderer()->setDrawableSize(640, 360);
    engine.buildScene("scaled", [&](Scene& s) {
        GameObject& o = s.create("panel");
        // In the 1280x720 layout the panel starts at (640, 360), which halves to (320, 180); the
        // two probes lie 10 pixels to either side of that corner.
        o.addComponent<UiRect>().rect = {640, 360, 640, 360};
        o.addComponent<Image>().color = Color::green();
    });
    drawFrame();
    EXPECT_EQ(width, 640);
    EXPECT_TRUE(green(330, 190));
    EXPECT_FALSE(green(310, 170));
}

TEST_F(CanvasDraw, LabelDrawsGlyphPixelsInsideItsRect) {
    const Rect box{200, 300, 300, 80};
    engine.buildScene("label", [&](Scene& s) {
        GameObject& o = s.create("coinsText");
        o.addComponent<UiRect>().rect = box;
        auto& t = o.addComponent<Text>();
        t.text = "1250 coins";
        t.fontSize = 40;
    });
    drawFrame();
    int inside = 0, outside = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Red below 128 counts as background; what remains is taken for glyph pixels.
            if (at(x, y).r < 128) continue;
            if (box.contains({static_cast<float>(x), static_cast<float>(y)}))
                ++inside;
            else
                ++outside;
        }
    // The lower bound rules out a blank label, and a single bright pixel outside the box fails the
    // next check.
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
}

TEST_F(CanvasDraw, ButtonsThatCannotBeClickedAreGreyed) {
    Button* button = nullptr;
    engine.buildScene("grey", [&](Scene& s) {
        GameObject& o = s.create("pauseButton");
        o.addComponent<UiRect>().rect = {100, 100, 200, 100};
        o.addComponent<Image>().color = Color::white();
        button = &o.addComponent<Button>();
    });
    drawFrame();
    // Kept before the button is disabled, since at() reads the latest frame. The drop must exceed
    // 60 levels: from 255, the greyed pixel has to be below 195.
    int bright = at(200, 150).r;
    button->interactable = false;
    drawFrame();
    EXPECT_GT(bright, 240);
    EXPECT_LT(at(200, 150).r, bright - 60);
}

}  // namespace
}  // namespace nw::test
