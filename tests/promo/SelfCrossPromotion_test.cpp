// The promotion window against a local server: the first run caches the descriptor and its
// pictures, later runs take a newer descriptor only, work offline from the cache, and every
// failure or hostile download leaves the cache as it was.
#include <filesystem>

#include "game/promo/StoreLinks.h"
#include "platform/render/PictureRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "promo/PromoFixture.h"
#include "support/HandMadePng.h"

namespace nw::test {
namespace {

using game::SelfCrossPromotionHandler;

// Start of the line logged when a store page opens. Counting it alone counts pages of any app;
// with an id appended it counts that app's page.
const std::string kStore = "open url: https://play.google.com/store/apps/details?id=";

// Seeds or leaves empty the cache files in the data folder, serves a descriptor and pictures,
// loads the screen, then compares files, log lines and request counts.
class CrossPromo : public PromoTest {
protected:
    Image* picture() { return find<Image>("PromoImage"); }
    // True once a picture is assigned, whether or not the Image is enabled; the test with the
    // running app's own id needs that difference.
    bool showing() { return picture() && !picture()->sprite.empty(); }
    bool exists(const std::string& file) { return std::filesystem::exists(file); }
};

TEST_F(CrossPromo, FirstRunOnlineCachesEverythingAndFillsTheWindow) {
    ASSERT_TRUE(server.ready());
    const std::string d = descriptor(2, {"com.studio.alpha", "com.studio.beta"});
    server.put("/promo.json", d);
    // Picture 0 is 4 wide with red 100, picture 1 is 5 wide with red 101, so both bytes and width
    // tell which one was stored or shown.
    servePictures(2, 100);
    SelfCrossPromotionHandler* h = loadHandler(server.url("/promo.json"));
    // The window can fill before the last transfers end, so settle() follows before any file is
    // read.
    ASSERT_TRUE(waitUntil([&] { return showing(); }));
    settle();

    EXPECT_TRUE(logged("SelfCrossPromo: data path: " + settingsPath()));
    EXPECT_TRUE(logged("SelfCrossPromo: Descriptor downloaded"));
    EXPECT_TRUE(logged("SelfCrossPromo: First time file load"));
    EXPECT_EQ(read(settingsPath()), d);  // exactly the text downloaded
    // The expected bytes are made afresh by the same writer, so an equal file is the download
    // stored unchanged.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(read(picturePath(i)), png(4 + i, 3, static_cast<uint8_t>(100 + i)));
    EXPECT_EQ(server.hits("/promo.json"), 1);  // the first download was this run's check

    // The app is picked at random, so the test accepts either index and derives the expected id,
    // picture width and page from it.
    ASSERT_TRUE(h->randomNumberofApps == 0 || h->randomNumberofApps == 1);
    EXPECT_EQ(h->id, h->randomNumberofApps == 0 ? "com.studio.alpha" : "com.studio.beta");
    EXPECT_TRUE(picture()->enabled());
    EXPECT_TRUE(scene().findAny("promoBadge")->activeSelf());
    const Picture* shown = findPicture(picture()->sprite);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, 4 + h->randomNumberofApps);  // the chosen app's own picture

    EXPECT_TRUE(scene().findAny("moreGamesButton")->activeSelf()) << "the menu's way in shows";
    scene().findAny("promoWindow")->setActive(true);
    ASSERT_TRUE(find<Button>("PlayBtn")->click());
    ASSERT_TRUE(find<Button>("PromoImage")->click());
    // The play button and the picture each open the page of the chosen app, which makes two.
    EXPECT_EQ(count(kStore + h->id), 2);
    for (const LogLine& l : Log::lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

// Starts from version 3 with five apps and serves version 4 with three, so pictures 0 to 2 must be
// replaced and 3 and 4 removed.
TEST_F(CrossPromo, NewerVersionReplacesTheCacheDropsSurplusPicturesKeepsOneActionPerButton) {
    ASSERT_TRUE(server.ready());
    const std::vector<std::string> five{"com.a.one", "com.a.two", "com.a.three", "com.a.four",
                                        "com.a.five"};
    // Cached reds run from 10 to 14 and served ones from 200 to 202, with equal widths per index,
    // so only the colour tells old from new.
    seedCache(descriptor(3, five), 5, 10);
    const std::string newer = descriptor(4, {"com.b.one", "com.b.two", "com.b.three"});
    server.put("/promo.json", newer);
    servePictures(3, 200);
    SelfCrossPromotionHandler* h = loadHandler(server.url("/promo.json"));
    step();
    EXPECT_TRUE(showing());  // the cached app shows at once
    // rfind with position 0 is a starts-with test: the window has switched from a cached com.a app
    // to a downloaded com.b one.
    ASSERT_TRUE(waitUntil([&] { return h->id.rfind("com.b.", 0) == 0; }));
    settle();

    EXPECT_EQ(read(settingsPath()), newer);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read(picturePath(i)), png(4 + i, 3, static_cast<uint8_t>(200 + i))) << i;
        // One request per picture: the update fetches none of them twice.
        EXPECT_EQ(server.hits("/pic" + std::to_string(i) + ".png"), 1) << i;
    }
    EXPECT_FALSE(exists(picturePath(3)));
    EXPECT_FALSE(exists(picturePath(4)));
    EXPECT_EQ(h->_currentDesc->Version, 4);

    // Filled twice, yet one press opens one page: the page of the app now shown.
    scene().findAny("promoWindow")->setActive(true);
    find<Button>("PlayBtn")->click();
    // If filling the window again added a second action to the button, this press would log two
    // pages. The next check makes sure the one page is not that of the earlier app.
    EXPECT_EQ(count(kStore), 1);
    EXPECT_EQ(count(kStore + h->id), 1);
}

// The cache holds version 3, and the server offers 3, 2 and no version in turn. None is higher, so
// settings and pictures stay and no picture is requested.
TEST_F(CrossPromo, SameLowerOrMissingVersionChangesNothing) {
    ASSERT_TRUE(server.ready());
    const std::string cached = descriptor(3, {"com.a.one", "com.a.two"});
    const std::optional<int> served[] = {3, 2, std::nullopt};
    for (std::optional<int> v : served) {
        const std::string where = v ? "version " + std::to_string(*v) : "no version";
        // The flag is static and outlives a screen, so without this reset only the first round
        // would check for an update.
        SelfCrossPromotionHandler::_updatesChecked = false;
        seedCache(cached, 2, 10);
        server.put("/promo.json", descriptor(v, {"com.b.one"}));
        servePictures(1, 200);
        // Every round waits for the same message, and a line left from the round before would end
        // the wait at once.
        Log::clear();
        loadHandler(server.url("/promo.json"));
        ASSERT_TRUE(stepUntilLogged("SelfCrossPromo: Downloaded version is not new.")) << where;
        settle();
        EXPECT_EQ(read(settingsPath()), cached) << where;
        // Picture 1 as seeded: width 4 + 1 and red 10 + 1.
        EXPECT_EQ(read(picturePath(1)), png(5, 3, 11)) << where;
        EXPECT_EQ(server.hits("/pic0.png"), 0) << where;
    }
}

TEST_F(CrossPromo, OfflineSecondRunShowsACachedAppAndLogsTheDownloadError) {
    const std::string cached = descriptor(1, {"com.a.one"});
    seedCache(cached, 1, 50);
    // No server listens on this local port, so the transfer itself fails; the cached app must be
    // up after one step, without waiting for that error.
    SelfCrossPromotionHandler* h = loadHandler("http://127.0.0.1:1/promo.json");
    step();
    EXPECT_TRUE(showing());
    EXPECT_EQ(h->id, "com.a.one");
    ASSERT_TRUE(stepUntilLogged("SelfCrossPromo: WWW error: "));
    EXPECT_EQ(read(settingsPath()), cached);
    EXPECT_EQ(read(picturePath(0)), png(4, 3, 50));
}

// One update meets three outcomes: picture 0 arrives, picture 1 is text and picture 2 gives 404.
// Each file is handled by itself, so one failure undoes neither the good picture nor the others'
// cached files.
TEST_F(CrossPromo, APictureThatFailsOrDoesNotDecodeLeavesItsCachedFile) {
    ASSERT_TRUE(server.ready());
    seedCache(descriptor(1, {"com.a.one", "com.a.two", "com.a.three"}), 3, 10);
    server.put("/promo.json", descriptor(2, {"com.b.one", "com.b.two", "com.b.three"}));
    server.put("/pic0.png", png(4, 3, 200));
    server.put("/pic1.png", "<html>not a picture</html>");  // picture 2 is missing: 404
    loadHandler(server.url("/promo.json"));
    // Waits for both failures, as the pictures may finish at different times.
    ASSERT_TRUE(waitUntil([&] { return count("SelfCrossPromo: Failded to load image") == 2; }));
    settle();
    EXPECT_EQ(read(picturePath(0)), png(4, 3, 200));
    EXPECT_EQ(read(picturePath(1)), png(5, 3, 11));
    EXPECT_EQ(read(picturePath(2)), png(6, 3, 12));
    EXPECT_TRUE(logged("SelfCrossPromo: WWW error: HTTP 404"));
    EXPECT_TRUE(logged("SelfCrossPromo: picture 1 does not decode"));
}

// With no cached file to fall back on, the app is still chosen and the descriptor saved, but the
// sprite stays empty.
TEST_F(CrossPromo, FirstRunWithAMissingPictureShowsNoPicture) {
    ASSERT_TRUE(server.ready());
    server.put("/promo.json", descriptor(1, {"com.a.one"}));
    SelfCrossPromotionHandler* h = loadHandler(server.url("/promo.json"));
    ASSERT_TRUE(waitUntil([&] { return h->id == "com.a.one"; }));
    EXPECT_TRUE(logged("SelfCrossPromo: Failded to load image"));
    EXPECT_FALSE(exists(picturePath(0)));
    EXPECT_EQ(picture()->sprite, "");
    EXPECT_TRUE(exists(settingsPath()));
}

// The settings file exists but is cut off. The handler treats that neither as a first run nor as a
// reason to download: it never asks for version 5 and leaves the file as it is.
TEST_F(CrossPromo, CorruptCachedSettingsLeavesNoDescriptorAndNoCheck) {
    ASSERT_TRUE(server.ready());
    write(settingsPath(), "{\"Version\": 2, \"AppsList-Android\": [");
    server.put("/promo.json", descriptor(5, {"com.b.one"}));
    loadHandler(server.url("/promo.json"));
    settle();
    EXPECT_TRUE(logged("SelfCrossPromo: Json parse error"));
    EXPECT_TRUE(logged("SelfCrossPromo: desciptor is NULL"));
    EXPECT_EQ(server.hits("/promo.json"), 0);
    EXPECT_EQ(read(settingsPath()), "{\"Version\": 2, \"AppsList-Android\": [");
}

// A readable descriptor with no apps also ends the run before the update check, so version 2 is
// not requested, and the play button has no page to open.
TEST_F(CrossPromo, EmptyAppListLeavesTheWindowUnchanged) {
    ASSERT_TRUE(server.ready());
    seedCache(descriptor(1, {}), 0, 0);
    server.put("/promo.json", descriptor(2, {"com.b.one"}));
    loadHandler(server.url("/promo.json"));
    settle();
    EXPECT_EQ(picture()->sprite, "");
    EXPECT_EQ(server.hits("/promo.json"), 0);
    scene().findAny("promoWindow")->setActive(true);
    find<Button>("PlayBtn")->click();
    EXPECT_EQ(count("open url"), 0);
}

TEST_F(CrossPromo, SlowTruncatedOrHostileDownloadsLeaveTheCacheAsItWas) {
    ASSERT_TRUE(server.ready());
    // Keeps the slow case short. The fixture saved the old defaults and puts them back in its
    // destructor.
    webDefaults().timeoutSeconds = 0.3;
    const std::string cached = descriptor(1, {"com.a.one"});
    std::vector<std::string> manyIds;
    // 65 ids, one over the 64 that the log message names as the limit.
    for (int i = 0; i < 65; ++i) manyIds.push_back("com.x.a" + std::to_string(i));
    struct Case {
        const char* what;
        std::function<void()> serve;
        const char* logLine;
    };
    // Valid and newer than the cache, so where it is served slowly, cut short, padded or with
    // status 301, the delivery is the only reason to refuse it. The padding is spaces, which JSON
    // allows.
    const std::string later = descriptor(2, {"com.b.one"});
    // The descriptors with bad ids or too many apps carry version 2, above the cached 1, so their
    // refusal cannot come from the version check. Each logLine names the reason expected.
    const Case cases[] = {
        {"slow server", [&] { server.putSlow("/promo.json", later, 3); }, "WWW error"},
        {"truncated body", [&] { server.putTruncated("/promo.json", later); }, "WWW error"},
        {"oversized descriptor",
         [&] { server.put("/promo.json", later + std::string(300 * 1024, ' ')); }, "larger than"},
        {"not json", [&] { server.put("/promo.json", "<html>"); }, "Json parse error"},
        {"redirect with no Location", [&] { server.putStatus("/promo.json", 301, later); },
         "WWW error: HTTP 301"},
        {"nested past the bound",
         [&] { server.put("/promo.json", std::string(120000, '[') + std::string(120000, ']')); },
         "nested deeper than 64 levels"},
        {"list is no list",
         [&] { server.put("/promo.json", R"({"Version": 9, "AppsList-Android": {}})"); },
         "Json parse error"},
        {"id with a path", [&] { server.put("/promo.json", descriptor(2, {"com.x/../y"})); },
         "no plain package id"},
        {"id as an address",
         [&] { server.put("/promo.json", descriptor(2, {"javascript:alert(1)"})); },
         "no plain package id"},
        {"empty id", [&] { server.put("/promo.json", descriptor(2, {""})); },
         "no plain package id"},
        {"too many apps", [&] { server.put("/promo.json", descriptor(2, manyIds)); },
         "more than 64"},
    };
    // Each round resets the check flag, restores the cache and serves its own response before the
    // screen loads, so no round depends on the one before.
    for (const Case& c : cases) {
        SelfCrossPromotionHandler::_updatesChecked = false;
        seedCache(cached, 1, 30);
        servePictures(1, 200);
        c.serve();
        Log::clear();
        loadHandler(server.url("/promo.json"));
        ASSERT_TRUE(stepUntilLogged(c.logLine, 3)) << c.what;
        settle();
        EXPECT_EQ(read(settingsPath()), cached) << c.what;
        EXPECT_EQ(read(picturePath(0)), png(4, 3, 30)) << c.what;
        // Pictures are on offer in every round, yet none is requested: the descriptor is judged
        // before any of them is fetched.
        EXPECT_EQ(server.hits("/pic0.png"), 0) << c.what;
        scene().findAny("promoWindow")->setActive(true);
        find<Button>("PlayBtn")->click();
        // The play button still works after a refused update and opens a single page, the cached
        // app's.
        EXPECT_EQ(count("open url"), 1) << c.what;
        EXPECT_EQ(count(kStore + "com.a.one"), 1) << c.what;  // still the cached app's page
    }
}

// A 1x1 picture whose data inflates to 32 MB: refused without being inflated, so neither
// cached nor shown, and the old picture stays.
TEST_F(CrossPromo, APictureBombIsRefusedAndTheCachedPictureStays) {
    ASSERT_TRUE(server.ready());
    seedCache(descriptor(1, {"com.a.one"}), 1, 30);
    server.put("/promo.json", descriptor(2, {"com.b.one"}));
    server.put("/pic0.png", pictureBomb(32u << 20));
    loadHandler(server.url("/promo.json"));
    // The message goes on to speak of the picture data, so the wait ends on this refusal and not
    // on some other decoding failure.
    ASSERT_TRUE(stepUntilLogged("picture 0 does not decode: picture data of"));
    settle();
    EXPECT_EQ(read(picturePath(0)), png(4, 3, 30));
    // The picture was fetched once and not tried again after the refusal.
    EXPECT_EQ(server.hits("/pic0.png"), 1);
}

// The offered app has the running game's own id. The Image is disabled and the menu entry hidden,
// but the actions on both buttons are still set, hence two pages.
TEST_F(CrossPromo, TheRunningAppItselfHidesThePictureButBothButtonsOpenItsPage) {
    seedCache(descriptor(1, {"com.nitroway.game"}), 1, 10);
    // An empty address keeps the run offline, so only the cache decides what is shown.
    SelfCrossPromotionHandler* h = loadHandler("");
    step();
    EXPECT_EQ(h->id, "com.nitroway.game");
    EXPECT_FALSE(picture()->enabled());
    EXPECT_FALSE(scene().findAny("moreGamesButton")->activeSelf()) << "no other app to offer";
    scene().findAny("promoWindow")->setActive(true);
    find<Button>("PlayBtn")->click();
    find<Button>("PromoImage")->click();
    EXPECT_EQ(count(kStore + "com.nitroway.game"), 2);
}

// A plain name has at least two parts joined by single dots, each part starting with a letter and
// going on with letters, digits or underscores. So "a.b" passes, while "game" has no dot and
// "com.9game" has a part that starts with a digit.
TEST(StoreLinks, OnlyPlainPackageNamesMakeAnAddress) {
    struct Case {
        const char* id;
        bool plain;
    };
    const Case cases[] = {
        {"com.studio.game", true}, {"com.Studio_2.x9", true}, {"a.b", true},
        {"game", false},           {"com..game", false},      {".com.game", false},
        {"com.game.", false},      {"com.9game", false},      {"com.ga me", false},
        {"com.game&x=1", false},   {"com.game#x", false},     {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::isPlainPackageName(c.id), c.plain) << c.id;
        // A refused id gives an empty address, so a caller can test the result itself instead of
        // checking the id first.
        EXPECT_EQ(game::storeDetailsAddress(c.id).empty(), !c.plain) << c.id;
    }
    // 302 characters in the same shape as the accepted "a.b", so only the length can be the reason
    // for refusing it.
    EXPECT_FALSE(game::isPlainPackageName("a." + std::string(300, 'b')));
}

}  // namespace
}  // namespace nw::test
