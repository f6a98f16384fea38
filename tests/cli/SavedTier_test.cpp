// The saved graphics tier holds from the first frame of a run, whichever scene it starts in,
// not only once the settings panel has opened; a stored value out of range is kept in range.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliTestFiles.h"

namespace {

using cli_test::TempDir;

TEST(SavedTier, AMissionStartedDirectlyDrawsAtTheSavedTier) {
    struct Case {
        std::vector<std::string> sets;
        int tier;
    };
    const Case cases[] = {{{}, 1},
                          {{"--set", "QualityLevel=0"}, 0},
                          {{"--set", "QualityLevel=2"}, 2},
                          {{"--set", "QualityLevel=9"}, 2},
                          {{"--set", "QualityLevel=-3"}, 0}};
    for (const Case& c : cases) {
        TempDir dir;
        std::vector<std::string> args{"--headless",     "--scene", "2",
                                      "--frames",       "2",       "--data-dir",
                                      dir.file("data"), "--dump",  dir.file("out.json")};
        args.insert(args.end(), c.sets.begin(), c.sets.end());
        SCOPED_TRACE(c.sets.empty() ? "nothing saved" : c.sets[1]);
        auto r = cli_test::runGame(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto dump = nlohmann::json::parse(cli_test::readFile(dir.file("out.json")));
        EXPECT_EQ(dump["qualityLevel"], c.tier);
    }
}

}  // namespace
