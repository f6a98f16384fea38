// An element kept at zero scale is neither drawn nor hit, with everything under it, and
// shows once it is grown back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "support/EngineFixture.h"

namespace nw::test {
namespace {

class ZeroScale : public EngineTest {};

TEST_F(ZeroScale, HidesTheElementAndItsChildrenUntilGrown) {
    GameObject* message = nullptr;
    build([&](Scene& s) {
        GameObject& hud = s.create("hud");
        hud.addComponent<UiRect>().rect = {0, 0, 1280, 720};
        message = &s.create("message", &hud);
        message->addComponent<UiRect>().rect = {100, 100, 200, 50};
        s.create("icon", message).addComponent<UiRect>().rect = {0, 0, 20, 20};
        message->transform().setLocalScale({0, 0, 0});
    });
    auto visited = [&] {
        std::vector<std::string> names;
        forEachUiElement(engine, [&](GameObject& o, UiRect&) { names.push_back(o.name()); });
        return names;
    };
    EXPECT_EQ(visited(), (std::vector<std::string>{"hud"}));
    message->transform().setLocalScale({1, 1, 1});
    EXPECT_EQ(visited(), (std::vector<std::string>{"hud", "message", "icon"}));
}

// A scaled element shrinks about its own centre and takes its children with it, so a
// pop-in animation grows buttons in place; clicks follow the drawn rectangle.
TEST_F(ZeroScale, ScaleShrinksAnElementAboutItsCentreWithItsChildren) {
    GameObject* button = nullptr;
    GameObject* lock = nullptr;
    build([&](Scene& s) {
        GameObject& panel = s.create("panel");
        panel.addComponent<UiRect>().rect = {100, 100, 600, 400};
        button = &s.create("button", &panel);
        button->addComponent<UiRect>().rect = {100, 100, 200, 100};
        lock = &s.create("lock", button);
        lock->addComponent<UiRect>().rect = {0, 0, 100, 50};
    });
    struct Case {
        float scale;
        Rect button, lock;
    };
    for (Case c : {Case{1, {200, 200, 200, 100}, {200, 200, 100, 50}},
                   Case{0.5f, {250, 225, 100, 50}, {250, 225, 50, 25}},
                   Case{1.2f, {180, 190, 240, 120}, {180, 190, 120, 60}}}) {
        button->transform().setLocalScale({c.scale, c.scale, c.scale});
        for (auto [o, want] : {std::pair{button, c.button}, std::pair{lock, c.lock}}) {
            Rect got = o->getComponent<UiRect>()->screenRect();
            EXPECT_NEAR(got.x, want.x, 1e-3) << o->name() << " at " << c.scale;
            EXPECT_NEAR(got.y, want.y, 1e-3) << o->name() << " at " << c.scale;
            EXPECT_NEAR(got.width, want.width, 1e-3) << o->name() << " at " << c.scale;
            EXPECT_NEAR(got.height, want.height, 1e-3) << o->name() << " at " << c.scale;
        }
    }
}

}  // namespace
}  // namespace nw::test
