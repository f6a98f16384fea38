// The store's scratch layer: what a run changes under it is seen while it lasts and leaves
// nothing behind, in memory or in the file.
#include <gtest/gtest.h>

#include "StoreTestFiles.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace nw {
namespace {

using test::TempDir;
using Entries = std::vector<std::pair<std::string, PrefStore::Value>>;

TEST(PrefStoreScratch, ChangesAreSeenWhileItLastsAndGoneAfterAndOnDisk) {
    Log::setEcho(false);
    TempDir dir;
    const Entries before = {{"Coins", 500}, {"Name", std::string("kept")}, {"Sound", 1}};
    {
        PrefStore store(dir.str());
        store.setInt("Coins", 500);
        store.setString("Name", "kept");
        store.setInt("Sound", 1);

        // Each way of changing the store, then what the getters see under the layer.
        store.beginScratch();
        EXPECT_TRUE(store.inScratch());
        store.setInt("Coins", 900);
        store.setInt("GameTime", 60);
        store.setString("Name", "changed");
        store.deleteKey("Sound");
        EXPECT_EQ(store.getInt("Coins"), 900);
        EXPECT_EQ(store.getInt("GameTime"), 60);
        EXPECT_EQ(store.getString("Name"), "changed");
        EXPECT_FALSE(store.hasKey("Sound"));
        EXPECT_EQ(store.entries(),
                  (Entries{{"Coins", 900}, {"GameTime", 60}, {"Name", std::string("changed")}}));
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("Coins"));
        store.setInt("Reset", 1);
        EXPECT_EQ(store.entries(), (Entries{{"Reset", 1}}));
        store.endScratch();

        EXPECT_FALSE(store.inScratch());
        EXPECT_EQ(store.entries(), before);
        EXPECT_FALSE(store.hasKey("Reset"));
        EXPECT_EQ(store.getInt("Coins"), 500);
        store.setInt("Coins", 600);  // writes after the layer go to the file again
    }
    PrefStore reopened(dir.str());
    EXPECT_EQ(reopened.entries(),
              (Entries{{"Coins", 600}, {"Name", std::string("kept")}, {"Sound", 1}}));
}

}  // namespace
}  // namespace nw
