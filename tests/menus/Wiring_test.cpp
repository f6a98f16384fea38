// Wired fields find the objects named after them, list rows find their parts at any depth,
// and a missing part is reported. (That every table resolves against the shipped screens,
// buttons and all, is the shipped-scene test's.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "game/menus/AchievementsManager.h"
#include "game/menus/MainMenu.h"
#include "platform/core/Wiring.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace menus_test {
namespace {

// An object that can stand for any field kind the menus wire.
nw::GameObject& standIn(nw::Scene& s, const std::string& name, nw::GameObject* parent = nullptr) {
    nw::GameObject& o = object(s, name, parent);
    o.addComponent<nw::Image>();
    o.addComponent<nw::Text>();
    o.addComponent<nw::Button>();
    o.addComponent<nw::Animator>();
    return o;
}

class WiringTables : public MenuTest {};

TEST_F(WiringTables, WiredFieldsPointAtTheObjectsNamedAfterThem) {
    game::MainMenu* menu = nullptr;
    game::AchievementsManager* panel = nullptr;
    build([&](nw::Scene& s) {
        menu = &object(s, "menu").addComponent<game::MainMenu>();
        panel = &object(s, "panel").addComponent<game::AchievementsManager>();
        standIn(s, "coinsMode");
        for (int i = 0; i < 3; ++i) {
            nw::GameObject& row = object(s, "achievements[" + std::to_string(i) + "]");
            nw::GameObject& inner = object(s, "frame", &row);  // parts may sit deeper
            object(s, "claimButton", &inner);
            object(s, "claimedImage", &row);
            if (i != 1) object(s, "tick", &row);
        }
        std::vector<std::string> errors;
        const nw::WireContext ctx{[&s](const std::string& n) { return s.findAny(n); },
                                  [&](const std::string& m) { errors.push_back(m); }};
        const auto& mt = game::MainMenu::wiring();
        EXPECT_TRUE(mt.field("coinsMode")->wire(*menu, "coinsMode", ctx));
        const auto& at = game::AchievementsManager::wiring();
        EXPECT_FALSE(at.field("achievements")->wire(*panel, "achievements", ctx));
        std::string why;
        EXPECT_TRUE(at.field("rewards")->set(*panel, std::vector<double>{10, 20, 30}, why));
        EXPECT_FALSE(at.field("rewards")->set(*panel, std::vector<double>{1.5}, why));
        EXPECT_EQ(
            errors,
            (std::vector<std::string>{"object \"achievements[1]\" has no child named \"tick\""}));
    });
    EXPECT_EQ(menu->coinsMode->gameObject().name(), "coinsMode");
    ASSERT_EQ(panel->achievements.size(), 3u);
    EXPECT_EQ(panel->achievements[0].claimButton->name(), "claimButton");
    EXPECT_EQ(panel->achievements[0].claimButton->transform().parent()->gameObject().name(),
              "frame");
    EXPECT_EQ(panel->achievements[2].tick->transform().parent()->gameObject().name(),
              "achievements[2]");
    EXPECT_FALSE(panel->achievements[1].tick);
    EXPECT_EQ(panel->achievements[1].reward, 20);  // rewards fill the rows when the panel wakes
}

}  // namespace
}  // namespace menus_test
