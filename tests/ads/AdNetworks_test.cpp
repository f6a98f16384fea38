// The stand-in networks: loads that fill or not after their latency, fills that run out,
// one ad at a time pausing the game, how rewarded videos end, and the settings file.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "platform/ads/AdSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/system/Links.h"

namespace ads_test {
namespace {

using nw::ads::ShowResult;

// Half a second is 30 frames: after 20 the load is still pending, after 40 it has answered. The
// stock of 1 is used up by the first fill, so the second load, given the same time, is refused
// with a message.
TEST_F(AdsTest, ALoadAnswersAfterItsLatencyAndAFillRunsOut) {
    nw::ads::AdSettings s;
    auto& unit = s.network(Network::AdMob).unit(AdKind::Interstitial);
    unit.fills = true;
    unit.latency = 0.5f;
    unit.stock = 1;
    nw::ads::installSettings(s);
    std::vector<bool> answers;
    // The callback writes to a local by reference, so the list has to outlive the pending load.
    // Comparing the whole list later also proves that each load answers just once.
    networks().load(Network::AdMob, AdKind::Interstitial, "",
                    [&](bool f, const std::string&) { answers.push_back(f); });
    step(20);
    EXPECT_TRUE(answers.empty()) << "a third of a second is not enough";
    EXPECT_TRUE(networks().isLoading(Network::AdMob, AdKind::Interstitial, ""));
    step(20);
    EXPECT_EQ(answers, std::vector<bool>{true});
    ASSERT_TRUE(networks().show(Network::AdMob, AdKind::Interstitial, ""));
    watchToTheEnd();
    networks().load(Network::AdMob, AdKind::Interstitial, "", [&](bool f, const std::string& m) {
        answers.push_back(f);
        EXPECT_EQ(m, "No fill");
    });
    step(40);
    EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "the only fill has been used";
}

TEST_F(AdsTest, AnAdPausesTheGameFromTheNextFrameAndGivesBackTheLatestScale) {
    fills({{Network::VideoNet, AdKind::Interstitial}}, 2);
    networks().load(Network::VideoNet, AdKind::Interstitial, "video");
    step(1);
    ASSERT_TRUE(networks().show(Network::VideoNet, AdKind::Interstitial, "video"));
    // One ad at a time: a second show is refused while the first is up, even for the same unit.
    EXPECT_FALSE(networks().show(Network::VideoNet, AdKind::Interstitial, "video"));
    // This comes after the show but before the next frame, so the ad must remember this 0 and not
    // the scale that held when it was shown. Otherwise closing the ad would set a paused game
    // running.
    nw::Time::setTimeScale(0);  // a pause place stops the game right after its ad
    step(1);
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 0);
    step(60);
    ASSERT_TRUE(networks().showing()) << "two seconds long";
    watchToTheEnd();
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 0) << "the pause asked for stays";

    networks().load(Network::VideoNet, AdKind::Interstitial, "video");
    step(1);
    // The second round starts from a running game at half volume. Since 0.5 is not the default,
    // getting it back shows that the volume is restored and not merely reset to 1.
    nw::Time::setTimeScale(1);
    nw::AudioListener::setVolume(0.5f);
    ASSERT_TRUE(networks().show(Network::VideoNet, AdKind::Interstitial, "video"));
    double before = engine.time();
    step(60);
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(nw::AudioListener::volume(), 0);
    // The pause starts on the frame after the show, and the tolerance leaves room for one frame of
    // about 0.017 seconds where a full second would otherwise have passed.
    EXPECT_NEAR(engine.time(), before, 0.02) << "no game time passes under an ad";
    watchToTheEnd();
    EXPECT_FLOAT_EQ(nw::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(nw::AudioListener::volume(), 0.5f);
    // The volume is global, so it is put back to full for the tests that follow.
    nw::AudioListener::setVolume(1);
}

// A skip overrides the ending set for the unit, so a video set to finish reports Skipped. In
// interactive mode the result comes only with the close, however long the video has been over.
TEST_F(AdsTest, ARewardedVideoEndsAsSetOrSkippedAndWaitsForCloseOnTheDesktop) {
    struct Case {
        ShowResult ends;
        bool interactive;
        bool skip;
        ShowResult expected;
    };
    const Case cases[] = {
        {ShowResult::Finished, false, false, ShowResult::Finished},
        {ShowResult::Skipped, false, false, ShowResult::Skipped},
        {ShowResult::Failed, false, false, ShowResult::Failed},
        {ShowResult::Finished, false, true, ShowResult::Skipped},
        {ShowResult::Finished, true, false, ShowResult::Finished},
    };
    for (const Case& c : cases) {
        // The trace number is the set ending times ten, plus 1 when interactive.
        SCOPED_TRACE(static_cast<int>(c.ends) * 10 + c.interactive);
        nw::ads::AdSettings s;
        auto& unit = s.network(Network::VideoNet).unit(AdKind::Rewarded);
        // The values go in by position, so this line depends on the order of the unit's fields.
        // The ad fills without latency, ends as the row says and has the default stock of -1.
        unit = {true, 0, 1, c.ends, -1};
        nw::ads::installSettings(s);
        nw::ads::setInteractive(c.interactive);
        networks().load(Network::VideoNet, AdKind::Rewarded, "");
        step(1);
        std::vector<ShowResult> got;
        ASSERT_TRUE(networks().show(Network::VideoNet, AdKind::Rewarded, "",
                                    [&](ShowResult r) { got.push_back(r); }));
        step(1);
        if (c.skip) networks().skip();
        // A second and a half takes the video past its end. After a skip the same wait shows that
        // no second result follows.
        step(90);
        if (c.interactive) {
            EXPECT_TRUE(got.empty()) << "the desktop waits for Close";
            networks().close();
        }
        EXPECT_EQ(got, std::vector<ShowResult>{c.expected});
        // The mode is global; left on, the next row or test would wait for a close.
        nw::ads::setInteractive(false);
    }
}

// Parsing gives usable settings whatever the text: a field of the wrong type or range falls back
// to its default, here no fill and a latency of 1, and the error is logged. Even text that is not
// JSON leaves every network present.
TEST_F(AdsTest, TheSettingsFileIsReadFieldByFieldAndBadPartsAreLogged) {
    struct Case {
        const char* text;
        bool videoFills;
        float latency;
        bool logsError;
    };
    const Case cases[] = {
        {R"({"networks": {"VideoNet": {"rewarded": {"fills": true, "latency": 0.25}}}})", true,
         0.25f, false},
        {R"({"networks": {"VideoNet": {"rewarded": {"fills": "yes", "latency": -3}}}})", false, 1,
         true},
        {R"({"networks": {"Nowhere": {}}})", false, 1, true},
        {"not json", false, 1, true},
        {R"([1, 2])", false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        nw::Log::clear();
        nw::ads::AdSettings s = nw::ads::parseAdSettings(c.text, "test");
        const auto& unit = s.network(Network::VideoNet).unit(AdKind::Rewarded);
        EXPECT_EQ(unit.fills, c.videoFills);
        EXPECT_FLOAT_EQ(unit.latency, c.latency);
        EXPECT_EQ(nw::Log::contains("ads settings", nw::LogLevel::Error), c.logsError);
        for (const auto& n : s.networks) EXPECT_TRUE(n.present);
    }
    // A missing file also gives settings, with no unit that fills.
    nw::ads::AdSettings none = nw::ads::readAdSettings(dataPath().string() + "/absent.json");
    for (const auto& n : none.networks)
        for (const auto& u : n.units) EXPECT_FALSE(u.fills);
}

// Cut to 32 bits, 4294967296 would become 0 and 18446744073709551615 would become -1, both valid
// stocks, so the range has to be checked before narrowing. As -1 is also the default, the stock
// alone cannot tell a refused value from an accepted -1; the log column does.
TEST_F(AdsTest, AStockBeyondACountIsRefusedRatherThanWrapped) {
    struct Case {
        const char* stock;
        int expected;  // -1, the default, when refused
        bool logsError;
    };
    const Case cases[] = {
        {"3", 3, false},
        {"0", 0, false},
        {"-1", -1, false},
        {"2147483647", INT32_MAX, false},
        {"-2", -1, true},
        {"4294967294", -1, true},
        {"4294967296", -1, true},
        {"18446744073709551615", -1, true},
        {"-9223372036854775808", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        nw::Log::clear();
        // The stock is pasted in without quotes so that the parser meets it as a number and the
        // range check is what refuses it.
        const std::string text =
            std::string(R"({"networks": {"AdMob": {"interstitial": {"stock": )") + c.stock + "}}}}";
        nw::ads::AdSettings s = nw::ads::parseAdSettings(text, "test");
        EXPECT_EQ(s.network(Network::AdMob).unit(AdKind::Interstitial).stock, c.expected);
        EXPECT_EQ(nw::Log::contains("AdMob.interstitial: field 'stock' is out of range",
                                    nw::LogLevel::Error),
                  c.logsError);
    }
}

// Each integer is asked for with a different default, so the answer shows whether the key or the
// default was used. Types are not converted: true is no integer, 1 is no boolean, and 1.5 is not
// rounded.
TEST_F(AdsTest, RemoteKeysAnswerWithTheDefaultWhenAbsentOrOfAnotherType) {
    nw::remote::installRemoteSettings(
        R"({"AdPriority1": 7, "AdsOn": true, "StaticAds": 1, "Big": 99999999999, "F": 1.5,)"
        R"( "Whole": 3.0, "T": true})",
        "t");
    EXPECT_EQ(nw::remote::getInt("AdPriority1", 1), 7);
    EXPECT_EQ(nw::remote::getInt("AdPriority2", 2), 2);
    EXPECT_EQ(nw::remote::getInt("Big", 3), 3);
    EXPECT_EQ(nw::remote::getInt("F", 4), 4);
    EXPECT_EQ(nw::remote::getInt("Whole", 5), 3) << "a whole number, as every content file reads";
    EXPECT_EQ(nw::remote::getInt("T", 6), 6);
    EXPECT_TRUE(nw::remote::getBool("AdsOn", false));
    EXPECT_FALSE(nw::remote::getBool("StaticAds", false));
    // Text that cannot be read still replaces what was installed before: the 7 is gone and the
    // default answers.
    nw::remote::installRemoteSettings("{broken", "t");
    EXPECT_EQ(nw::remote::getInt("AdPriority1", 1), 1);
    EXPECT_TRUE(nw::Log::contains("remote settings t are not a JSON object", nw::LogLevel::Error));
}

// The default of 1 differs from what wrapping would give: 2147483648 would turn into the lowest
// int, -2147483649 into the highest, and the two largest numbers into -1 and -2. Both ends of the
// range itself are still read exactly.
TEST_F(AdsTest, RemoteNumbersPastTheSignedRangeAnswerWithTheDefault) {
    const std::string text =
        R"({"Max": 2147483647, "Past": 2147483648, "U64": 18446744073709551615,)"
        R"( "U64less1": 18446744073709551614, "Min": -2147483648, "Below": -2147483649})";
    nw::remote::installRemoteSettings(text, "t");
    EXPECT_EQ(nw::remote::getInt("Max", 1), INT32_MAX);
    EXPECT_EQ(nw::remote::getInt("Past", 1), 1);
    EXPECT_EQ(nw::remote::getInt("U64", 1), 1);
    EXPECT_EQ(nw::remote::getInt("U64less1", 1), 1);
    EXPECT_EQ(nw::remote::getInt("Min", 1), INT32_MIN);
    EXPECT_EQ(nw::remote::getInt("Below", 1), 1);
    // Emptied first, so that the value checked next can come only from the merge. The merge
    // accepts the text as a whole although some of its numbers are out of range; those are turned
    // down when they are read.
    nw::remote::clearRemoteSettings();
    EXPECT_TRUE(nw::remote::mergeRemoteSettings(text, "cache"));
    EXPECT_EQ(nw::remote::getInt("U64", 1), 1) << "the refresh cache reads the same way";
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

// Only an address that begins with the store scheme is rewritten; the same letters further along
// an ordinary web address leave it as it is.
TEST(Links, StoreAddressesOpenAsTheStoresWebPage) {
    EXPECT_EQ(nw::desktopAddress("market://details?id=com.example.game"),
              "https://play.google.com/store/apps/details?id=com.example.game");
    EXPECT_EQ(nw::desktopAddress("https://example.com/market://x"),
              "https://example.com/market://x");
    std::vector<std::string> opened;
    // The opener stands in for the browser and receives the address after conversion. It holds a
    // reference to a local list, so it is removed again before the test ends.
    nw::setUrlOpener([&](const std::string& a) {
        opened.push_back(a);
        return true;
    });
    nw::openUrl("market://details?id=" + nw::applicationIdentifier());
    nw::setUrlOpener({});
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=" +
                                               nw::applicationIdentifier()});
}

}  // namespace
}  // namespace ads_test
