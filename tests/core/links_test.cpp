// Links: only the schemes the game opens reach the desktop's opener; the rest are logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/Links.h"
#include "support/EngineFixture.h"

namespace nw {
namespace {

// Runs a table of addresses through openUrl and checks that each one either reaches the opener or
// leaves an error in the log. The opener installed by the test refers to a local vector, so
// TearDown swaps in an empty one once that vector is gone.
class Links : public test::EngineTest {
protected:
    void TearDown() override { setUrlOpener({}); }
};

TEST_F(Links, OnlyHttpsHttpAndMarketAddressesReachTheOpener) {
    struct Case {
        std::string address;
        bool opens;
    };
    const Case cases[] = {
        {"https://nitroway.example/privacy", true},
        {"http://nitroway.example/", true},
        {"HTTPS://nitroway.example/", true},
        {"market://details?id=com.nitroway.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://nitroway.example/", false},
        {"nitroway.example/privacy", false},
        {"https:nitroway.example", false},
        {"https://", false},
        {"", false},
        {"https://nitroway.example/\n--help", false},
        {"https://nitroway.example/ -x", false},
        {"smb://share/run.desktop", false},
    };
    std::vector<std::string> opened;
    setUrlOpener([&](const std::string& a) {
        opened.push_back(a);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        opened.clear();
        Log::clear();
        openUrl(c.address);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(Log::contains("link not opened", LogLevel::Error), !c.opens);
    }
}

}  // namespace
}  // namespace nw
