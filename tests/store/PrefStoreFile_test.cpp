// The saved store on disk: what a killed game keeps, and the file layout other tools read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreTestFiles.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace nw {
namespace {

using test::RawDb;
using test::TempDir;
using Rows = std::vector<std::vector<std::string>>;

class PrefStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }
    TempDir dir;
};

// Opens the store in a child process, runs `work` on it, then kills the child by SIGKILL
// with the store still open.
template <class Work>
void runAndKill(const std::string& dataDir, Work&& work) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PrefStore store(dataDir);
        work(store);
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
}

TEST_F(PrefStoreFile, KilledGameKeepsEveryValueSet) {
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "store existed" : "new store");
        TempDir folder;
        const std::string data = (folder.path() / "save").string();  // made by the store
        if (existing) {
            PrefStore store(data);
            store.setInt("coins", 1);
            store.setString("old", "remove me");
        }
        runAndKill(data, [](PrefStore& store) {
            store.setInt("coins", 1234);
            store.setString("name", "Ana");
            store.setInt("Rate US", 1);
            store.deleteKey("old");
            for (int i = 0; i < 50; ++i) store.setInt("lap " + std::to_string(i), i * 7);
        });
        // The child died with its commits only in the write-ahead log.
        EXPECT_GT(std::filesystem::file_size(std::filesystem::path(data) / "prefs.db-wal"), 0u);
        PrefStore store(data);
        EXPECT_TRUE(store.isDurable());
        EXPECT_EQ(store.getInt("coins"), 1234);
        EXPECT_EQ(store.getString("name"), "Ana");
        EXPECT_EQ(store.getInt("Rate US"), 1);
        EXPECT_FALSE(store.hasKey("old"));
        for (int i = 0; i < 50; ++i) EXPECT_EQ(store.getInt("lap " + std::to_string(i), -1), i * 7);
        EXPECT_FALSE(Log::contains("", LogLevel::Error));
    }
}

TEST_F(PrefStoreFile, AnySqliteClientSeesOneTypedTable) {
    PrefStore store(dir.str());
    store.setInt("coins", 250);
    store.setString("name", "Ana");
    store.setString("digits", "12");

    // Read while the game still has it open, as a tool would.
    RawDb raw(dir.file("prefs.db"));
    EXPECT_EQ(raw.rows("SELECT name FROM sqlite_schema WHERE type = 'table'"), (Rows{{"prefs"}}));
    EXPECT_EQ(raw.rows("SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid"),
              (Rows{{"key", "TEXT", "1"}, {"value", "", "0"}}));
    EXPECT_EQ(
        raw.rows("SELECT key, typeof(value), value FROM prefs ORDER BY key"),
        (Rows{{"coins", "integer", "250"}, {"digits", "text", "12"}, {"name", "text", "Ana"}}));
    EXPECT_EQ(raw.rows("PRAGMA journal_mode"), (Rows{{"wal"}}));
}

}  // namespace
}  // namespace nw
