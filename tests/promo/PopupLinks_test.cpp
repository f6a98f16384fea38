// The property-list reader as a table, the popup links and rating switch downloaded from a
// local server into the saved store, the prompt's switch, its button, and the shipped
// screen file starting offline without a logged error.
#include "game/promo/CheckRating.h"
#include "game/promo/IncentiveRate.h"
#include "game/promo/PropertyList.h"
#include "game/promo/Rating.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "promo/PromoFixture.h"

namespace nw::test {
namespace {

using Entries = std::map<std::string, std::string>;

// Ends just inside the open dict, so a case or list() only has to append its entries and the
// closing tags.
const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";

// Each text is read on its own and the whole result compared. The reader pairs the first key with
// the first value and so on, by position, so a value too few could shift the pairs and the list is
// refused, while spare values at the end are dropped.
TEST(PropertyList, ReadsKeysAndValuesByTheirMarkers) {
    struct Case {
        const char* what;
        std::string text;
        // nullopt means the list was refused; an empty map means it was read and held nothing.
        // Comparing the optionals keeps the two apart.
        std::optional<Entries> expected;
    };
    // A std::string, because two C strings cannot be joined with +.
    const std::string h = kHeader;
    const Case cases[] = {
        {"single entry before </dict>",
         h + "<key>CanRate</key>\n<string>YES</string>\n</dict>\n</plist>",
         Entries{{"CanRate", "YES"}}},
        {"integer read as text", h + "<key>Level</key><integer>5</integer></dict>",
         Entries{{"Level", "5"}}},
        {"white space trimmed, order kept",
         h + "<key> A </key>\n  <string>  one </string>\n<key>B</key><integer> 2 "
             "</integer>\n</dict>",
         Entries{{"A", "one"}, {"B", "2"}}},
        {"empty last value before </dict> is skipped: keys outnumber values",
         h + "<key>A</key><string>x</string><key>B</key><string></string></dict>", std::nullopt},
        {"empty value inside the list is kept",
         h + "<key>A</key><string></string><key>B</key><string>y</string></dict>",
         Entries{{"A", ""}, {"B", "y"}}},
        {"more keys than values", h + "<key>A</key><key>B</key><string>x</string></dict>",
         std::nullopt},
        {"a repeated key",
         h + "<key>A</key><string>x</string><key>A</key><string>y</string></dict>", std::nullopt},
        {"more values than keys pair the first ones",
         h + "<key>A</key><string>x</string><string>y</string></dict>", Entries{{"A", "x"}}},
        {"other markers stay in the piece they fall in",
         h + "<key>A</key><true/><date>d</date><string>x</string></dict>",
         Entries{{"A<true/><date>d</date>", "x"}}},
        {"no markers at all", "not a list", Entries{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::readPropertyList(c.text, "test"), c.expected) << c.what;
}

class PopupLinks : public PromoTest {
protected:
    PrefStore& store() { return engine.prefs(); }
    // Writes each value as a string element and escapes nothing, so entries must not contain
    // markup. The order given is the order in the file, which the missing-entry test relies on.
    static std::string list(const std::vector<std::pair<std::string, std::string>>& entries) {
        std::string s = kHeader;
        for (auto& [k, v] : entries) s += "<key>" + k + "</key>\n<string>" + v + "</string>\n";
        return s + "</dict>\n</plist>\n";
    }
    // Builds the promotion screen with the lists' addresses set.
    void start(const std::string& splashUrl, const std::string& ratingUrl) {
        // The callback runs after the screen file is loaded and before the first frame, so both
        // addresses are in place when the behaviours start. The splash address is static and
        // shared, the rating address belongs to the one component.
        loadPromo([&](Scene& s) {
            game::GetSplashLink::mainServerUrl = splashUrl;  // after the screen's own setting
            s.findAny("RatingSwitch")->getComponent<game::Rating>()->serverUrl = ratingUrl;
        });
    }
};

TEST_F(PopupLinks, StoresTheSwitchAndSevenPairsOfLinks) {
    ASSERT_TRUE(server.ready());
    // One switch and seven pairs make 15 entries; each value carries its pair's number, so a link
    // stored under the wrong key would show.
    std::vector<std::pair<std::string, std::string>> entries{{"CanshowCustomPopup", "YES"}};
    for (int i = 1; i <= 7; ++i) {
        entries.push_back({"Game" + std::to_string(i) + "Url", "https://g/" + std::to_string(i)});
        entries.push_back({"Image" + std::to_string(i) + "Url", "https://i/" + std::to_string(i)});
    }
    server.put("/links.plist", list(entries));
    server.put("/rate.plist", list({{"CanRate", "YES"}}));
    start(server.url("/links.plist"), server.url("/rate.plist"));
    // The two lists arrive by separate downloads in either order, so the wait needs a key from
    // each. Image7Url is the last link of its list, so the earlier ones are stored by then.
    ASSERT_TRUE(
        waitUntil([&] { return store().hasKey("Image7Url") && store().hasKey("CanRate"); }));
    EXPECT_EQ(store().getString("CanshowCustomPopup"), "YES");
    EXPECT_EQ(store().getString("Game3Url"), "https://g/3");
    EXPECT_EQ(store().getString("Image7Url"), "https://i/7");
    EXPECT_EQ(store().getString("CanRate"), "YES");
}

// Two kinds of bad content are served first, then two failing downloads against the store the
// first half left behind.
TEST_F(PopupLinks, AMissingEntryStopsThereAndFailuresStoreNothing) {
    ASSERT_TRUE(server.ready());
    // Game2Url is missing: the switch and the first pair are stored, nothing after.
    server.put("/links.plist", list({{"CanshowCustomPopup", "NO"},
                                     {"Game1Url", "g1"},
                                     {"Image1Url", "i1"},
                                     {"Image2Url", "i2"}}));
    // Two keys against one value: the reader refuses the whole list, so CanRate is not stored even
    // though a YES is there. The header is absent too, which the reader does not need.
    server.put("/rate.plist", "<key>CanRate</key><key>Other</key><string>YES</string></dict>");
    start(server.url("/links.plist"), server.url("/rate.plist"));
    ASSERT_TRUE(stepUntilLogged("GetSplashLink: no entry Game2Url"));
    ASSERT_TRUE(stepUntilLogged("Rating: property list has 2 keys but 1 values"));
    EXPECT_EQ(store().getString("CanshowCustomPopup"), "NO");
    EXPECT_EQ(store().getString("Image1Url"), "i1");
    // Image2Url was in the download, but links are stored in order and the walk ended at Game2Url.
    EXPECT_FALSE(store().hasKey("Image2Url"));
    EXPECT_FALSE(store().hasKey("CanRate"));

    // A download error keeps what was stored.
    Log::clear();
    // The first address is not served and answers 404. The second points at a local port where no
    // server listens, so the transfer fails without any HTTP status.
    start(server.url("/gone.plist"), "http://127.0.0.1:1/rate.plist");
    ASSERT_TRUE(stepUntilLogged("GetSplashLink: download error: HTTP 404"));
    ASSERT_TRUE(stepUntilLogged("Rating: download error: "));
    EXPECT_EQ(store().getString("CanshowCustomPopup"), "NO");
    EXPECT_EQ(store().getString("Game1Url"), "g1");
}

// The comparison is case-sensitive: "yes" and a missing key both leave the prompt hidden.
TEST_F(PopupLinks, ThePromptShowsOnlyForExactlyYes) {
    const std::pair<const char*, bool> cases[] = {{"YES", true}, {"yes", false}, {"", false}};
    for (auto [value, shown] : cases) {
        // An empty string in the table stands for no stored key at all, so the key left by the
        // round before has to be deleted.
        if (*value)
            store().setString("CanshowCustomPopup", value);
        else
            store().deleteKey("CanshowCustomPopup");
        // For the missing key the text searched for is only "Value : ", which the lines of earlier
        // rounds contain as well, so old lines must go first.
        Log::clear();
        loadPromo();
        step();
        EXPECT_EQ(scene().findAny("incentiveRating")->activeSelf(), shown) << value;
        EXPECT_TRUE(logged(std::string("Value : ") + value)) << value;
    }
}

// Two presses bring coincollected to 2000 while Coins keeps its 700. AlreadyRated is only set to
// 1; it does not stop the second press from paying or from opening the page again.
TEST_F(PopupLinks, RatingTwiceAddsToTheBonusCounterNotToTheCoins) {
    store().setInt("Coins", 700);
    store().setString("CanshowCustomPopup", "YES");
    loadPromo();
    step();
    GameObject* rate = scene().findAny("rateButton");
    ASSERT_TRUE(rate->getComponent<Button>()->click());
    // The button hides itself when pressed, so the test must show it again before the second
    // press.
    EXPECT_FALSE(rate->activeSelf());
    rate->setActive(true);  // shown again later
    ASSERT_TRUE(rate->getComponent<Button>()->click());
    EXPECT_EQ(store().getInt("coincollected"), 2000);
    EXPECT_EQ(store().getInt("AlreadyRated"), 1);
    EXPECT_EQ(store().getInt("Coins"), 700);
    EXPECT_EQ(count("open url: market://details?id=com.nitroway.game"), 2);
}

// No address is set and nothing is cached, the state of a fresh install without a network. The
// handler may log a single line, at Info level.
TEST_F(PopupLinks, TheShippedScreenBuildsAndStartsOfflineInOneLine) {
    ScreenResult r = loadPromo();
    step(3);
    EXPECT_TRUE(r.read);
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(count("SelfCrossPromo"), 1);
    EXPECT_TRUE(Log::contains("SelfCrossPromo: no descriptor address set: offline, from the cache",
                              LogLevel::Info));
    // Looks through every line, so an error from any other behaviour on the screen fails the test
    // too.
    for (const LogLine& l : Log::lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    // Nothing cached: no app to offer, so the menu's way in stays hidden.
    GameObject* entry = scene().findAny("moreGamesButton");
    // The test then shows the entry by hand, only to try the window's open and close buttons.
    EXPECT_FALSE(entry->activeSelf());
    // The window opens and closes from its buttons.
    entry->setActive(true);
    GameObject* window = scene().findAny("promoWindow");
    ASSERT_TRUE(entry->getComponent<Button>()->click());
    EXPECT_TRUE(window->activeSelf());
    ASSERT_TRUE(scene().findAny("promoClose")->getComponent<Button>()->click());
    EXPECT_FALSE(window->activeSelf());
}

}  // namespace
}  // namespace nw::test
