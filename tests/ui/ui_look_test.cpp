// The interface's look drawn offscreen: plain panels are rounded over a soft shadow, a
// pressed button sinks, the focused one wears a gold frame outside it, and icons come from
// the atlas our code draws.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiIcons.h"
#include "platform/ui/UiNavigator.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTransitions.h"
#include "render/OffscreenFixture.h"

namespace nw::test {
namespace {

class UiLook : public OffscreenFixture {
protected:
    Button* button = nullptr;
    Image* image = nullptr;
    // A white 400x200 button at (100, 100) on the empty frame's dark clear colour.
    void build(const std::string& sprite = "") {
        engine.buildScene("look", [&](Scene& s) {
            GameObject& o = s.create("playButton");
            o.addComponent<UiRect>().rect = {100, 100, 400, 200};
            image = &o.addComponent<Image>();
            image->sprite = sprite;
            button = &o.addComponent<Button>();
        });
    }
    bool white(int x, int y) const { return at(x, y).r > 230 && at(x, y).g > 230; }
    int grey(int x, int y) const { return (at(x, y).r + at(x, y).g + at(x, y).b) / 3; }
};

TEST_F(UiLook, PanelsAreRoundedOverASoftShadow) {
    build();
    drawFrame();
    const int background = grey(50, 50);
    EXPECT_TRUE(white(300, 200));
    EXPECT_TRUE(white(110, 200)) << "the edges stay where the rect is";
    EXPECT_TRUE(white(300, 101));
    EXPECT_FALSE(white(100, 100)) << "a square corner";
    EXPECT_FALSE(white(498, 298));
    EXPECT_TRUE(white(103, 110)) << "rounded only near the corner";
    // Below the panel the shadow darkens the background, less further down, gone by 14 px.
    const int near = grey(300, 302), far = grey(300, 309);
    EXPECT_LT(near, background - 1);
    EXPECT_LE(near, far);
    EXPECT_EQ(grey(300, 316), background);
    // The rounded corner's edge fades over a pixel: greys between panel and background.
    int between = 0;
    for (int y = 100; y < 110; ++y)
        for (int x = 100; x < 110; ++x)
            if (int g = grey(x, y); g > background + 20 && g < 220) ++between;
    EXPECT_GE(between, 5);
}

TEST_F(UiLook, PressedSinksAndFocusIsFramedInGold) {
    build();
    drawFrame();
    ASSERT_TRUE(white(300, 101));
    button->hovered = true;
    button->pressed = true;
    drawFrame();
    EXPECT_LT(grey(300, 101), 150) << "the face moved down";
    EXPECT_GT(grey(300, 302), 180);
    EXPECT_LT(grey(300, 200), 220) << "and darkened";
    button->pressed = false;
    button->hovered = false;
    button->focused = true;
    drawFrame();
    const Rgba frame = at(300, 96);  // just above the top edge
    EXPECT_GT(frame.r, 200);
    EXPECT_GT(frame.g, 150);
    EXPECT_LT(frame.b, 120);
    EXPECT_TRUE(white(300, 200));
    button->interactable = false;
    drawFrame();
    EXPECT_LT(at(300, 96).r, 100) << "no frame on a button that cannot be pressed";
}

TEST_F(UiLook, IconsAreCutFromTheAtlas) {
    build("icon:coin");
    drawFrame();
    const Rgba middle = at(300, 200);
    EXPECT_GT(middle.r, 200);
    EXPECT_GT(middle.g, 120);
    EXPECT_LT(middle.b, 90) << "gold";
    EXPECT_LT(grey(104, 104), 60) << "round: the cell's corner is clear";
    image->sprite = "icon:pause";
    drawFrame();
    EXPECT_TRUE(white(300 - 400 * 10 / 64, 200)) << "the left bar";
    EXPECT_FALSE(white(300, 200)) << "the gap between the bars";
}

TEST_F(UiLook, APanelShownLaterEasesIntoViewWithWhatItHolds) {
    GameObject* panel = nullptr;
    engine.buildScene("ease", [&](Scene& s) {
        GameObject& canvas = s.create("Canvas");
        canvas.addComponent<UiRect>().rect = {0, 0, 1280, 720};
        GameObject& shown = s.create("mainPanel");
        shown.transform().setParent(&canvas.transform());
        shown.addComponent<UiRect>().rect = {700, 100, 200, 200};
        shown.addComponent<Image>().color = Color::white();
        panel = &s.create("settingsPanel");
        panel->transform().setParent(&canvas.transform());
        panel->addComponent<UiRect>().rect = {100, 100, 400, 200};
        panel->addComponent<Image>().color = {0.1f, 0.1f, 0.1f, 1};
        GameObject& button = s.create("closeButton");
        button.transform().setParent(&panel->transform());
        button.addComponent<UiRect>().rect = {100, 50, 200, 100};
        button.addComponent<Image>().color = Color::white();
        panel->setActive(false);
    });
    drawFrame();
    EXPECT_TRUE(white(800, 200)) << "there from the scene's first frame";
    const int background = grey(300, 200);
    panel->setActive(true);
    drawFrame();
    // Two frames in (of nine): the button on the panel shows faintly, still low.
    drawFrame();
    const int early = grey(300, 200);
    EXPECT_GT(early, background);
    EXPECT_LT(early, 200);
    for (int i = 0; i < 10; ++i) drawFrame();
    EXPECT_TRUE(white(300, 200)) << "in place after " << UiTransitions::kSeconds << " s";
    EXPECT_TRUE(white(300, 151)) << "risen into place";
    panel->setActive(false);
    for (int i = 0; i < 12; ++i) drawFrame();
    ASSERT_EQ(grey(300, 200), background) << "gone once faded out";
    panel->setActive(true);
    drawFrame();
    EXPECT_LT(grey(300, 200), 200) << "shown again: eases in again";
}

// A closed panel fades out over what was under it, drawn only: a click where its button was
// goes to the button beneath, and the keys' focus cannot reach it. Opened again on its way
// out, it turns back from where it is.
TEST_F(UiLook, AClosedPanelFadesOutButTakesNoClickOrFocus) {
    GameObject* dialog = nullptr;
    UiNavigator* nav = nullptr;
    Button *play = nullptr, *close = nullptr;
    int plays = 0, closes = 0;
    engine.buildScene("fade", [&](Scene& s) {
        GameObject& canvas = s.create("Canvas");
        canvas.addComponent<UiRect>().rect = {0, 0, 1280, 720};
        nav = &canvas.addComponent<UiNavigator>();
        GameObject& under = s.create("playButton", &canvas);
        under.addComponent<UiRect>().rect = {100, 100, 400, 200};
        under.addComponent<Image>().color = {0.3f, 0.3f, 0.3f, 1};
        play = &under.addComponent<Button>();
        dialog = &s.create("dialog", &canvas);
        dialog->addComponent<UiRect>().rect = {100, 100, 400, 200};
        GameObject& button = s.create("closeButton", dialog);
        button.addComponent<UiRect>().rect = {0, 0, 400, 200};
        button.addComponent<Image>().color = Color::white();
        close = &button.addComponent<Button>();
    });
    play->addListener([&] { ++plays; });
    close->addListener([&] { ++closes; });
    drawFrame();
    ASSERT_TRUE(white(300, 200));
    drawFrame();
    dialog->setActive(false);
    for (int i = 0; i < 4; ++i) drawFrame();
    const int fading = grey(300, 200);
    EXPECT_LT(fading, 230) << "on its way out";
    EXPECT_GT(fading, 120) << "still to be seen over the grey button";
    // Clicked while it fades: the button under it takes the click.
    session->pushMouseMove({300, 200});
    session->pushMouseButton({300, 200}, true);
    drawFrame();
    session->pushMouseButton({300, 200}, false);
    drawFrame();
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(plays, 1);
    const std::vector<Button*> reachable = nav->reachable();
    EXPECT_EQ(reachable, std::vector<Button*>{play}) << "the keys reach only what is shown";
    EXPECT_LT(grey(300, 200), fading) << "fading on";
    for (int i = 0; i < 10; ++i) drawFrame();
    const int under = grey(300, 200);
    EXPECT_LT(under, 120) << "gone: the grey button shows";
    // Opened and closed again: shown again half way out, it comes back from there.
    dialog->setActive(true);
    for (int i = 0; i < 12; ++i) drawFrame();
    dialog->setActive(false);
    for (int i = 0; i < 5; ++i) drawFrame();
    const int halfWay = grey(300, 200);
    ASSERT_GT(halfWay, under + 20);
    ASSERT_LT(halfWay, 230);
    dialog->setActive(true);
    drawFrame();
    EXPECT_GT(grey(300, 200), under + 20) << "no drop to nothing first";
    for (int i = 0; i < 3; ++i) drawFrame();
    EXPECT_GT(grey(300, 200), halfWay) << "on its way back in";
    for (int i = 0; i < 12; ++i) drawFrame();
    EXPECT_TRUE(white(300, 200));
}

TEST(UiIcons, EveryIconHasInkInsideClearGutters) {
    const Picture atlas = drawIconAtlas();
    const auto& names = iconNames();
    ASSERT_EQ(atlas.height, 72);
    ASSERT_EQ(atlas.width, 72 * static_cast<int>(names.size()));
    auto alpha = [&](int x, int y) {
        return atlas.rgba[(static_cast<size_t>(y) * static_cast<size_t>(atlas.width) +
                           static_cast<size_t>(x)) *
                              4 +
                          3];
    };
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const int x0 = static_cast<int>(i) * 72;
        long ink = 0, gutter = 0;
        for (int y = 0; y < 72; ++y)
            for (int x = 0; x < 72; ++x) {
                const bool inside = x >= 4 && x < 68 && y >= 4 && y < 68;
                (inside ? ink : gutter) += alpha(x0 + x, y);
            }
        EXPECT_GT(ink, 255 * 300) << "a shape of some size";
        EXPECT_EQ(gutter, 0);
        auto cell = iconCell("icon:" + names[i]);
        ASSERT_TRUE(cell);
        EXPECT_NEAR(cell->u0 * static_cast<float>(atlas.width), static_cast<float>(x0 + 4), 1e-3);
        EXPECT_NEAR((cell->u1 - cell->u0) * static_cast<float>(atlas.width), 64, 1e-3);
    }
    EXPECT_FALSE(iconCell("icon:banana"));
    EXPECT_FALSE(iconCell("coin"));
    // Holes are holes: the gear's axle, the lock's keyhole, the gap between the pause bars.
    EXPECT_EQ(alpha(4 * 72 + 4 + 32, 4 + 32), 0);
    EXPECT_EQ(alpha(1 * 72 + 4 + 32, 4 + 40), 0);
    EXPECT_EQ(alpha(3 * 72 + 4 + 32, 4 + 32), 0);
}

}  // namespace
}  // namespace nw::test
