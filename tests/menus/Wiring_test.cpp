// Every menu behaviour's wiring table resolves against a scene whose objects are named after
// its fields, before the scene wakes, as the screen loader does; and names its operations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "game/menus/AchievementsManager.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MainMenu.h"
#include "game/menus/Settings.h"
#include "game/menus/VehicleSelection.h"
#include "platform/core/Wiring.h"
#include "platform/packages/DailyRewardCalendar.h"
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

// Values of every kind scene data gives; each value field takes one of them.
const nw::WireValue kSamples[] = {nw::WireValue{2.0}, nw::WireValue{std::vector<double>{1, 2, 3}},
                                  nw::WireValue{std::string("text")},
                                  nw::WireValue{std::vector<std::string>{"a", "b"}},
                                  nw::WireValue{true}};

struct Case {
    const char* name;
    const nw::WiringTable& table;
    std::function<nw::Behaviour&(nw::GameObject&)> add;
    std::vector<std::string> plainOps;
    std::vector<std::string> intOps;
};

class WiringTables : public MenuTest {};

TEST_F(WiringTables, EveryTableResolvesFromASceneNamedAfterItsFields) {
    const Case cases[] = {
        {"MainMenu",
         game::MainMenu::wiring(),
         [](nw::GameObject& o) -> nw::Behaviour& { return o.addComponent<game::MainMenu>(); },
         {"Play", "OpenBikesPanel", "BackFromMenu", "BackFromMode", "OpenStore", "OpenSettings",
          "CloseSettings", "RateUs", "MoreGame", "privacypolicybtn", "privacypolicyaccept",
          "dailyreward", "AskToQuit", "StayInGame", "EXIT"},
         {"SelectMode"}},
        {"LevelSelection",
         game::LevelSelection::wiring(),
         [](nw::GameObject& o) -> nw::Behaviour& { return o.addComponent<game::LevelSelection>(); },
         {"Back"},
         {"SelectLevel"}},
        {"VehicleSelection",
         game::VehicleSelection::wiring(),
         [](nw::GameObject& o) -> nw::Behaviour& {
             return o.addComponent<game::VehicleSelection>();
         },
         {"Next", "Previous", "AskToBuy", "CancelBuy", "BuyVehicle", "Continue", "Back",
          "OpenStore", "CloseNotEnoughCashPanel", "BuyCoinPack1", "watchvideoadtounlock",
          "Continue1", "backselection1"},
         {"SelectVehicle"}},
        {"Settings",
         game::Settings::wiring(),
         [](nw::GameObject& o) -> nw::Behaviour& { return o.addComponent<game::Settings>(); },
         {"right", "left", "SetLowQuality", "SetMediumQuality", "SetHighQuality", "Back"},
         {"SetSound", "SetMusic"}},
        {"AchievementsManager",
         game::AchievementsManager::wiring(),
         [](nw::GameObject& o) -> nw::Behaviour& {
             return o.addComponent<game::AchievementsManager>();
         },
         {},
         {"ClaimAchievement"}},
        {"DailyRewardCalendar",
         nw::DailyRewardCalendar::wiring(),
         [](nw::GameObject& o) -> nw::Behaviour& {
             return o.addComponent<nw::DailyRewardCalendar>();
         },
         {"Claim"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        build([&](nw::Scene& s) {
            nw::Behaviour& b = c.add(object(s, c.name));
            for (const auto& f : c.table.fields) {
                if (f.isValue) continue;
                standIn(s, f.name);
                for (int i = 0; i < 2; ++i) {
                    // List items, and the record rows with their parts below them.
                    nw::GameObject& item = standIn(s, f.name + "[" + std::to_string(i) + "]");
                    for (const char* part : {"claimButton", "claimedImage", "tick"})
                        standIn(s, part, &item);
                }
            }
            const nw::WireContext ctx{[&s](const std::string& n) { return s.findAny(n); },
                                      [&](const std::string& m) { errors.push_back(m); }};
            for (const auto& f : c.table.fields) {
                SCOPED_TRACE(f.name);
                if (f.isValue) {
                    bool taken = false;
                    for (const nw::WireValue& v : kSamples) {
                        std::string why;
                        taken = taken || f.set(b, v, why);
                    }
                    EXPECT_TRUE(taken);
                } else {
                    EXPECT_TRUE(f.wire(b, f.name, ctx));
                }
            }
        });
        EXPECT_EQ(errors, std::vector<std::string>{});
        for (const auto& op : c.plainOps) {
            const auto* o = c.table.operation(op);
            ASSERT_NE(o, nullptr) << op;
            EXPECT_FALSE(o->takesInt) << op;
        }
        for (const auto& op : c.intOps) {
            const auto* o = c.table.operation(op);
            ASSERT_NE(o, nullptr) << op;
            EXPECT_TRUE(o->takesInt) << op;
        }
        EXPECT_EQ(c.table.operations.size(), c.plainOps.size() + c.intOps.size());
    }
}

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
