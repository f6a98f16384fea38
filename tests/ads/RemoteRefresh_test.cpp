// Remote settings refreshed from an address: good values are taken and cached for the next
// start; a missing page or a body that is not a JSON object changes nothing.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "AdsFixture.h"
#include "platform/core/Log.h"
#include "platform/services/RemoteRefresh.h"
#include "support/LocalServer.h"

namespace ads_test {
namespace {

// Serves small JSON bodies from a local server, starts a refresh against them and then checks the
// values in force and the cache file. The download finishes on its own time, so the tests wait for
// its log line and read results only after that. The settings and the log are shared by the whole
// process, which is why a loop clears and reinstalls them on each pass.
class Refresh : public AdsTest {
protected:
    std::string cache() { return (dataPath() / "remote-cache.json").string(); }
    // Sleeps to give the download real time and steps to let the engine act on it. Giving up after
    // 500 passes is not itself a failure; the expectations that follow must notice it.
    void waitFor(const std::string& logText) {
        for (int i = 0; i < 500 && !nw::Log::contains(logText); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            step(1);
        }
    }
    nw::test::LocalServer server;
};

TEST_F(Refresh, GoodValuesAreTakenAndCachedForTheNextStart) {
    ASSERT_TRUE(server.ready());
    server.put("/remote.json", R"({"AdsOn": true, "AdPriority0": 2})");
    // AdPriority0 differs from the served 2 and StaticAds is absent from the download, so one key
    // shows replacement and the other shows merging.
    nw::remote::installRemoteSettings(R"({"StaticAds": true, "AdPriority0": 0})", "local");
    nw::remote::startRefresh(engine, server.url("/remote.json"), cache());
    waitFor("remote settings refreshed");
    EXPECT_TRUE(nw::remote::getBool("AdsOn", false));
    EXPECT_EQ(nw::remote::getInt("AdPriority0", 0), 2);
    EXPECT_TRUE(nw::remote::getBool("StaticAds", false)) << "local keys stay";

    // Acts out the next start: local text first, then the cache on top. The local text has no
    // AdPriority0, so the cache has to supply the 2.
    nw::remote::installRemoteSettings(R"({"StaticAds": true})", "local at the next start");
    nw::remote::applyCache(cache());
    EXPECT_EQ(nw::remote::getInt("AdPriority0", 0), 2);
    EXPECT_TRUE(nw::remote::getBool("StaticAds", false));
}

TEST_F(Refresh, AFailedOrMalformedDownloadChangesNothing) {
    server.put("/bad.json", "[1, 2]");
    // A valid object, but past the 64 KB the file ever needs.
    server.put("/big.json", R"({"AdPriority0": 3, "pad": ")" + std::string(70000, 'x') + "\"}");
    // Balanced brackets, about 40 KB in all, so this body stays under the size limit and has to be
    // refused for its nesting.
    server.put("/deep.json", R"({"AdPriority0": 3, "k": )" + std::string(20000, '[') +
                                 std::string(20000, ']') + "}");
    for (const char* path : {"/missing.json", "/bad.json", "/big.json", "/deep.json"}) {
        SCOPED_TRACE(path);
        // Without this the wait below would be satisfied by the line logged for the previous path.
        nw::Log::clear();
        nw::remote::installRemoteSettings(R"({"AdPriority0": 1})", "local");
        nw::remote::startRefresh(engine, server.url(path), cache());
        waitFor("remote settings");
        EXPECT_TRUE(nw::Log::contains("remote settings", nw::LogLevel::Error));
        EXPECT_EQ(nw::remote::getInt("AdPriority0", 0), 1);
        // No cache may appear either, or a refused body would come back at the next start.
        EXPECT_FALSE(std::filesystem::exists(cache()));
    }
}

// A full disk (a file size limit here) once left a truncated cache and logged both
// "could not be written" and "refreshed".
TEST_F(Refresh, ACacheThatCannotBeWrittenStaysWholeAndNothingClaimsARefresh) {
    const std::string good = R"({"AdPriority0": 2})";
    std::ofstream(cache()) << good;
    server.put("/remote.json", R"({"AdPriority0": 1, "pad": ")" + std::string(30000, 'x') + "\"}");
    // By default this signal ends the process. Ignored, the oversized write fails with an error
    // that the code can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // 8192 bytes lie below the body of over 30,000, so the write must fail. Only the soft limit is
    // lowered, which lets the process raise it again afterwards.
    small.rlim_cur = 8192;
    ::setrlimit(RLIMIT_FSIZE, &small);
    nw::remote::startRefresh(engine, server.url("/remote.json"), cache());
    waitFor("remote settings");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(nw::Log::contains("could not be written (File too large)", nw::LogLevel::Error));
    EXPECT_FALSE(nw::Log::contains("remote settings refreshed"));
    std::ifstream in(cache());
    // The old text must survive byte for byte, so a failed write may not touch the existing file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), good);
    EXPECT_EQ(nw::remote::getInt("AdPriority0", 0), 1) << "the values fetched hold for the run";
}

}  // namespace
}  // namespace ads_test
