// An element kept at zero scale is neither drawn nor hit, with everything under it, and
// shows once it is grown back.
#include <gtest/gtest.h>

#include <string>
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

}  // namespace
}  // namespace nw::test
