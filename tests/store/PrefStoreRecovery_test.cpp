// The saved store facing bad files: unreadable ones are kept aside untouched and the game
// starts empty; when nothing can be written it carries on in memory; failed writes are logged.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <functional>
#include <random>

#include "StoreTestFiles.h"
#include "platform/core/Log.h"
#include "platform/store/KeepAside.h"
#include "platform/store/PrefStore.h"

namespace nw {
namespace {

namespace fs = std::filesystem;
using test::keptFiles;
using test::RawDb;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

class PrefStoreRecovery : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }
    fs::path file() const { return dir.file("prefs.db"); }
    TempDir dir;
};

std::string randomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A real store file of several pages, closed cleanly so it is all in the main file.
std::string validStoreBytes(const fs::path& scratch) {
    {
        PrefStore store(scratch.string());
        for (int i = 0; i < 300; ++i)
            store.setString("key " + std::to_string(i), std::string(200, 'v'));
    }
    return readBytes(scratch / "prefs.db");
}

std::string databaseBytes(const fs::path& scratch, const std::string& sql) {
    fs::path db = scratch / "other.db";
    {
        RawDb raw(db);
        EXPECT_TRUE(raw.exec(sql)) << sql;
    }
    return readBytes(db);
}

// A store whose table row no longer matches its key index: the quick check passes it, and
// the key would then read as missing and be stored a second time.
std::string indexOutOfStep(const fs::path& scratch) {
    {
        PrefStore store(scratch.string());
        store.setInt("coins", 250);
        store.setString("name", "Ana");
    }
    std::string bytes = readBytes(scratch / "prefs.db");
    // Page 2 is the table, page 3 its index (4096-byte pages): rename the key in the table only.
    const size_t at = bytes.find("coins", 4096);
    EXPECT_LT(at, 8192u);
    if (at < bytes.size()) bytes[at + 4] = 'z';
    return bytes;
}

struct BadFile {
    const char* name;
    std::function<std::string(const fs::path& scratch)> bytes;
};

const BadFile kBadFiles[] = {
    {"random bytes", [](const fs::path&) { return randomBytes(8192, 1); }},
    {"text", [](const fs::path&) { return std::string("coins=250\nname=Ana\n"); }},
    // SQLite alone would read a single byte as an empty database and write over it.
    {"one byte", [](const fs::path&) { return std::string("x"); }},
    {"other table",
     [](const fs::path& s) { return databaseBytes(s, "CREATE TABLE settings(k, v)"); }},
    {"prefs without our columns",
     [](const fs::path& s) {
         return databaseBytes(s,
                              "CREATE TABLE prefs(name TEXT, data); INSERT INTO prefs "
                              "VALUES('a', 1)");
     }},
    {"prefs with a typed value",
     [](const fs::path& s) {
         return databaseBytes(s, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)");
     }},
    {"prefs beside another table",
     [](const fs::path& s) {
         return databaseBytes(s,
                              "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                              "CREATE TABLE extra(x)");
     }},
    {"truncated store",
     [](const fs::path& s) {
         std::string bytes = validStoreBytes(s / "store");
         return bytes.substr(0, bytes.size() / 2);
     }},
    {"index out of step with its table", indexOutOfStep},
    {"damaged pages",
     [](const fs::path& s) {
         std::string bytes = validStoreBytes(s / "store");
         return bytes.substr(0, 4096) + randomBytes(bytes.size() - 4096, 2);
     }},
};

TEST_F(PrefStoreRecovery, UnreadableFileIsKeptAsideAndStoreStartsEmpty) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        TempDir folder, scratch;
        const fs::path path = folder.file("prefs.db");
        const std::string original = bad.bytes(scratch.path());
        ASSERT_FALSE(original.empty());
        writeBytes(path, original);
        Log::clear();
        {
            PrefStore store(folder.str());
            EXPECT_TRUE(Log::contains(path.string(), LogLevel::Error));
            EXPECT_TRUE(store.entries().empty());
            EXPECT_TRUE(store.isDurable());
            store.setInt("coins", 5);
        }
        auto kept = keptFiles(folder.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readBytes(kept[0]), original);

        // The fresh file is sound: reopening keeps the value and moves nothing.
        Log::clear();
        {
            PrefStore store(folder.str());
            EXPECT_EQ(store.getInt("coins"), 5);
            EXPECT_FALSE(Log::contains("", LogLevel::Error));
        }
        EXPECT_EQ(keptFiles(folder.path()).size(), 1u);

        // A second bad file, within the same second, is kept beside the first.
        const std::string second = original + "second";
        fs::remove(path);
        writeBytes(path, second);
        { PrefStore store(folder.str()); }
        kept = keptFiles(folder.path());
        ASSERT_EQ(kept.size(), 2u);
        std::vector<std::string> keptBytes = {readBytes(kept[0]), readBytes(kept[1])};
        EXPECT_NE(std::find(keptBytes.begin(), keptBytes.end(), original), keptBytes.end());
        EXPECT_NE(std::find(keptBytes.begin(), keptBytes.end(), second), keptBytes.end());
    }
}

// SQLite reads a zero-length file as a database with nothing in it.
TEST_F(PrefStoreRecovery, EmptyFileIsAnEmptyStore) {
    writeBytes(file(), "");
    {
        PrefStore store(dir.str());
        EXPECT_TRUE(store.isDurable());
        EXPECT_TRUE(store.entries().empty());
        store.setString("name", "Ana");
    }
    EXPECT_FALSE(Log::contains("", LogLevel::Error));
    EXPECT_TRUE(keptFiles(dir.path()).empty());
    EXPECT_EQ(PrefStore(dir.str()).getString("name"), "Ana");
}

// Another program's database with commits still in its write-ahead log: both files are kept
// as they were, not folded together, and the log does not stay to be replayed into the new file.
TEST_F(PrefStoreRecovery, LogOfAKeptFileMovesWithItUnchanged) {
    {
        RawDb other(file());
        ASSERT_TRUE(
            other.exec("PRAGMA journal_mode=WAL; CREATE TABLE settings(k, v);"
                       "INSERT INTO settings VALUES('volume', 3)"));
        other.keepLogOnClose();
    }
    const std::string main = readBytes(file()), log = readBytes(dir.file("prefs.db-wal"));
    ASSERT_FALSE(log.empty());
    {
        PrefStore store(dir.str());
        EXPECT_TRUE(store.entries().empty());
        store.setInt("coins", 1);
    }
    auto kept = keptFiles(dir.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readBytes(kept[0]), main);
    EXPECT_EQ(readBytes(kept[0].string() + "-wal"), log);
    EXPECT_EQ(RawDb(kept[0]).rows("SELECT v FROM settings"),
              (std::vector<std::vector<std::string>>{{"3"}}));
    EXPECT_EQ(PrefStore(dir.str()).getInt("coins"), 1);
}

// A healthy store with a companion that is not its own: only the companion is set aside, and
// the saved progress stays.
TEST_F(PrefStoreRecovery, ABadCompanionIsSetAsideAndTheHealthyStoreKept) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder, const fs::path& scratch)> spoil;
        const char* companion;
    };
    const Case cases[] = {
        {"a folder as the write-ahead log",
         [](const fs::path& f, const fs::path&) { fs::create_directories(f / "prefs.db-wal"); },
         "prefs.db-wal"},
        {"a folder as the shared memory",
         [](const fs::path& f, const fs::path&) { fs::create_directories(f / "prefs.db-shm"); },
         "prefs.db-shm"},
        {"another database's stale log",
         [](const fs::path& f, const fs::path& scratch) {
             {
                 RawDb other(scratch / "other.db");
                 ASSERT_TRUE(
                     other.exec("PRAGMA journal_mode=WAL; CREATE TABLE t(x);"
                                "INSERT INTO t VALUES(zeroblob(20000))"));
                 other.keepLogOnClose();
             }
             fs::copy_file(scratch / "other.db-wal", f / "prefs.db-wal");
         },
         "prefs.db-wal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder, scratch;
        { PrefStore(folder.str()).setInt("coins", 250); }
        c.spoil(folder.path(), scratch.path());
        Log::clear();
        {
            PrefStore store(folder.str());
            EXPECT_EQ(store.getInt("coins"), 250);
            EXPECT_TRUE(store.isDurable());
            store.setInt("coins", 300);
        }
        EXPECT_TRUE(Log::contains("kept its companion files as", LogLevel::Error));
        EXPECT_TRUE(Log::contains("opened the database without them", LogLevel::Error));
        EXPECT_TRUE(keptFiles(folder.path()).empty()) << "the store itself is not kept aside";
        bool keptCompanion = false;
        for (const auto& e : fs::directory_iterator(folder.path()))
            keptCompanion |=
                e.path().filename().string().starts_with(std::string(c.companion) + ".corrupt-");
        EXPECT_TRUE(keptCompanion);
        EXPECT_EQ(PrefStore(folder.str()).getInt("coins"), 300);
    }
}

// A file size limit, with SIGXFSZ ignored as the game does: the write fails instead of the
// process dying, and the run goes on in memory with everything saved before still there.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit small = old_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*handler_)(int);
};

TEST_F(PrefStoreRecovery, PastAFileSizeLimitTheRunGoesOnInMemory) {
    { PrefStore(dir.str()).setInt("coins", 250); }
    const std::string before = readBytes(file());
    {
        // Opened under the limit: the shared memory cannot grow, so the file is only read.
        FileSizeLimit limit(8192);
        PrefStore store(dir.str());
        EXPECT_EQ(store.getInt("coins"), 250);
        store.setInt("coins", 260);
        EXPECT_EQ(store.getInt("coins"), 260);
        EXPECT_FALSE(store.isDurable());
        EXPECT_TRUE(Log::contains("changes are kept in memory only", LogLevel::Error));
    }
    EXPECT_TRUE(keptFiles(dir.path()).empty());
    EXPECT_EQ(PrefStore(dir.str()).getInt("coins"), 250);

    // Limited during the run: the write that cannot grow the log moves the store to memory.
    Log::clear();
    PrefStore store(dir.str());
    ASSERT_TRUE(store.isDurable());
    {
        FileSizeLimit limit(static_cast<rlim_t>(fs::file_size(file()) + 40000));
        for (int i = 0; i < 40; ++i)
            store.setString("big " + std::to_string(i), std::string(4000, 'x'));
    }
    EXPECT_TRUE(
        Log::contains("changes are kept in memory for the rest of the run", LogLevel::Error));
    EXPECT_FALSE(Log::contains("could not save", LogLevel::Error)) << "the write was kept";
    EXPECT_FALSE(store.isDurable());
    EXPECT_EQ(store.getInt("coins"), 250);
    EXPECT_EQ(store.getString("big 39"), std::string(4000, 'x'));
    store.setInt("coins", 300);
    EXPECT_EQ(store.getInt("coins"), 300);
}

TEST_F(PrefStoreRecovery, KeepingAsideNeverReplacesAFile) {
    writeBytes(file(), "bad");
    writeBytes(dir.file("prefs.db-wal"), "bad log");
    writeBytes(dir.file("prefs.db.corrupt-STAMP"), "first");
    writeBytes(dir.file("prefs.db.corrupt-STAMP-1-wal"), "first log");  // its main file is gone

    auto kept = store::keepAside(file(), "STAMP");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, dir.file("prefs.db.corrupt-STAMP-2"));
    EXPECT_EQ(readBytes(*kept), "bad");
    EXPECT_EQ(readBytes(kept->string() + "-wal"), "bad log");
    EXPECT_EQ(readBytes(dir.file("prefs.db.corrupt-STAMP")), "first");
    EXPECT_EQ(readBytes(dir.file("prefs.db.corrupt-STAMP-1-wal")), "first log");
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_FALSE(fs::exists(dir.file("prefs.db-wal")));
}

TEST_F(PrefStoreRecovery, NoWritableFolderKeepsValuesInMemory) {
    writeBytes(dir.file("blocker"), "a file, not a folder");
    const std::string data = (dir.path() / "blocker" / "save").string();
    PrefStore store(data);
    EXPECT_FALSE(store.isDurable());
    EXPECT_TRUE(Log::contains("PrefStore", LogLevel::Error));
    store.setInt("coins", 3);
    store.setString("name", "Ana");
    EXPECT_EQ(store.getInt("coins"), 3);
    EXPECT_EQ(store.getString("name"), "Ana");
    EXPECT_EQ(store.entries().size(), 2u);
    EXPECT_EQ(readBytes(dir.file("blocker")), "a file, not a folder");
}

TEST_F(PrefStoreRecovery, ReadOnlyFileIsReadAndChangesStayInMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    for (bool folderReadOnly : {false, true}) {
        SCOPED_TRACE(folderReadOnly ? "read-only folder" : "read-only file");
        TempDir folder;
        const fs::path path = folder.file("prefs.db");
        {
            PrefStore store(folder.str());
            store.setInt("coins", 40);
        }
        const std::string before = readBytes(path);
        fs::permissions(path, fs::perms::owner_read);
        if (folderReadOnly)
            fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
        Log::clear();
        {
            PrefStore store(folder.str());
            EXPECT_FALSE(store.isDurable());
            EXPECT_TRUE(Log::contains(path.string(), LogLevel::Error));
            EXPECT_EQ(store.getInt("coins"), 40);
            store.setInt("coins", 41);
            EXPECT_EQ(store.getInt("coins"), 41);
        }
        EXPECT_EQ(readBytes(path), before);
        EXPECT_TRUE(keptFiles(folder.path()).empty());
    }
}

// The folder cannot take a write-ahead log, so the switch to one fails; the file itself is
// still read in the rollback-journal mode another tool left it in.
TEST_F(PrefStoreRecovery, RollbackJournalStoreInAReadOnlyFolderIsRead) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    {
        RawDb other(file());
        ASSERT_TRUE(
            other.exec("PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY, "
                       "value); INSERT INTO prefs VALUES('coins', 40)"));
    }
    const std::string before = readBytes(file());
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        PrefStore store(dir.str());
        EXPECT_FALSE(store.isDurable());
        EXPECT_TRUE(Log::contains("cannot write to " + file().string(), LogLevel::Error));
        EXPECT_FALSE(Log::contains("in use", LogLevel::Error));
        EXPECT_EQ(store.getInt("coins"), 40);
        store.setInt("coins", 41);
        EXPECT_EQ(store.getInt("coins"), 41);
    }
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_TRUE(keptFiles(dir.path()).empty());
}

// Opening a FIFO for reading waits for a writer; the store must never wait on one.
TEST_F(PrefStoreRecovery, SpecialFileInTheStoresPlaceIsKeptAsideWithoutBlocking) {
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    {
        PrefStore store(dir.str());
        EXPECT_TRUE(store.isDurable());
        EXPECT_TRUE(Log::contains("not a regular file", LogLevel::Error));
        store.setInt("coins", 7);
    }
    auto kept = keptFiles(dir.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(fs::is_fifo(kept[0]));
    EXPECT_EQ(PrefStore(dir.str()).getInt("coins"), 7);
}

TEST_F(PrefStoreRecovery, FileHeldByAnotherProgramIsLeftAlone) {
    {
        PrefStore store(dir.str());
        store.setInt("coins", 40);
    }
    const std::string before = readBytes(file());
    {
        RawDb other(file());
        ASSERT_TRUE(other.exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"));
        PrefStore store(dir.str());
        EXPECT_FALSE(store.isDurable());
        EXPECT_TRUE(Log::contains(file().string(), LogLevel::Error));
        store.setInt("coins", 1);
        EXPECT_EQ(store.getInt("coins"), 1);
    }
    EXPECT_TRUE(keptFiles(dir.path()).empty());
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_EQ(PrefStore(dir.str()).getInt("coins"), 40);
}

TEST_F(PrefStoreRecovery, FailedWriteIsLoggedWithItsKey) {
    PrefStore store(dir.str());
    store.setInt("Rate US", 1);
    RawDb other(file());
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));  // holds the write lock

    Log::clear();
    store.setInt("Rate US", 2);
    EXPECT_TRUE(Log::contains("\"Rate US\"", LogLevel::Error));
    store.deleteKey("Rate US");
    EXPECT_TRUE(Log::contains("could not delete \"Rate US\"", LogLevel::Error));
    EXPECT_EQ(store.getInt("Rate US"), 1);

    ASSERT_TRUE(other.exec("ROLLBACK"));
    Log::clear();
    store.setInt("Rate US", 2);
    EXPECT_EQ(store.getInt("Rate US"), 2);
    EXPECT_FALSE(Log::contains("", LogLevel::Error));
}

}  // namespace
}  // namespace nw
