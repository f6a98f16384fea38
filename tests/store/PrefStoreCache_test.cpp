// The store answers repeated reads from memory but writes through: after every set or
// delete the file already holds what the getters answer, as an outside client sees it.
#include <gtest/gtest.h>

#include <functional>

#include "StoreTestFiles.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace nw {
namespace {

using test::RawDb;
using test::TempDir;
using Rows = std::vector<std::vector<std::string>>;

// Reads leave the revision alone; every kind of change moves it, so a label that skips
// its read while the revision stands still never shows a stale value.
TEST(PrefStoreCache, TheRevisionMovesWithEveryChangeAndNoRead) {
    Log::setEcho(false);
    TempDir dir;
    PrefStore store(dir.str());
    long r = store.revision();
    store.getInt("Coins");
    store.hasKey("Coins");
    store.entries();
    EXPECT_EQ(store.revision(), r);
    const std::function<void()> changes[] = {
        [&] { store.setInt("Coins", 10); },
        [&] { store.setInt("Coins", 10); },
        [&] { store.setString("Name", "x"); },
        [&] { store.deleteKey("Name"); },
        [&] { store.deleteAll(); },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_GT(store.revision(), r);
        r = store.revision();
    }
}

TEST(PrefStoreCache, EveryChangeIsInTheFileAsSoonAsItIsRead) {
    Log::setEcho(false);
    TempDir dir;
    PrefStore store(dir.str());
    RawDb outside(dir.file("prefs.db"));
    auto inFile = [&] { return outside.rows("SELECT key, value FROM prefs ORDER BY key"); };

    EXPECT_EQ(store.getInt("Coins", 5), 5);  // a missing key, now known missing
    EXPECT_FALSE(store.hasKey("Coins"));
    store.setInt("Coins", 120);
    EXPECT_EQ(store.getInt("Coins"), 120);
    EXPECT_TRUE(store.hasKey("Coins"));
    EXPECT_EQ(inFile(), (Rows{{"Coins", "120"}}));

    // The other type under the same key reads as the default, in memory as from the file.
    store.setString("Coins", "lots");
    EXPECT_EQ(store.getInt("Coins", -1), -1);
    EXPECT_EQ(store.getString("Coins"), "lots");
    EXPECT_EQ(inFile(), (Rows{{"Coins", "lots"}}));

    store.deleteKey("Coins");
    EXPECT_FALSE(store.hasKey("Coins"));
    EXPECT_EQ(store.getString("Coins", "none"), "none");
    EXPECT_TRUE(inFile().empty());

    store.setInt("LevelNo", 3);
    store.setInt("Mode", 1);
    EXPECT_EQ(store.getInt("LevelNo"), 3);
    store.deleteAll();
    EXPECT_EQ(store.getInt("LevelNo", -1), -1);
    EXPECT_FALSE(store.hasKey("Mode"));
    EXPECT_TRUE(inFile().empty());

    // A fresh store on the same file reads what the first one last wrote.
    store.setInt("Mode", 2);
    PrefStore again(dir.str());
    EXPECT_EQ(again.getInt("Mode"), 2);
}

}  // namespace
}  // namespace nw
