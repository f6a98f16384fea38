// Opening the store: an existing file is checked before anything is written to it, so a file
// that is not ours is kept aside byte for byte; ours is then set up for crash-safe writes.
#include "platform/store/PrefDatabase.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/KeepAside.h"
#include "platform/store/PrefSchema.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebStorage.h"
#endif

namespace nw::store {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out another program's short write, short enough not to stall a frame
// for long when the file stays locked.
constexpr int kBusyTimeoutMs = 250;

enum class Outcome { Ready, CannotCreate, Unreadable, Busy, ReadOnly };

struct Attempt {
    DbHandle db;
    Outcome outcome;
    std::string detail;
    bool foreign = false;  // Unreadable as it is another program's database, read fine
};

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// SQLite reads a file of exactly one byte as an empty database and writes over it, so a file
// is checked for a whole database header before SQLite sees it. Zero bytes is a new database.
bool hasDatabaseHeader(const std::string& file) {
    constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    constexpr std::streamsize kHeaderSize = 100;
    char header[kHeaderSize] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;  // unreadable here: SQLite gives the reason
    in.read(header, kHeaderSize);
    return in.gcount() == 0 ||
           (in.gcount() == kHeaderSize && std::memcmp(header, kMagic, sizeof kMagic) == 0);
}

// Opening a FIFO waits for a writer that may never come, and a device never ends.
bool isRegularFile(const std::string& file) {
    std::error_code ec;
    return fs::is_regular_file(fs::status(file, ec));
}

// The failed switch to a write-ahead log: a folder we cannot create the log in is read-only
// to us (the file itself still reads in its rollback-journal mode); a lock is another program.
Outcome walFailure(sqlite3* db) {
    const int rc = sqlite3_errcode(db) & 0xff;
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) return Outcome::Busy;
    return Outcome::ReadOnly;
}

Attempt openFile(const std::string& file, bool existed) {
    if (existed && !isRegularFile(file))
        return {nullptr, Outcome::Unreadable, "not a regular file"};
    if (existed && !hasDatabaseHeader(file))
        return {nullptr, Outcome::Unreadable, "not an SQLite database"};
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle db{raw};
    if (rc != SQLITE_OK) {
        std::string why = lastError(db.get());
        return {nullptr, existed ? Outcome::Unreadable : Outcome::CannotCreate, why};
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Until the file is known to be ours, closing must not fold a write-ahead log into it.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    FileCheck check = checkPrefFile(db.get());
    switch (check.state) {
        case FileState::Busy:
            return {nullptr, Outcome::Busy, check.detail};
        case FileState::ReadOnly:
            return {nullptr, Outcome::ReadOnly, check.detail};
        case FileState::Unreadable:
            return {nullptr, Outcome::Unreadable, check.detail};
        case FileState::Foreign:
            return {nullptr, Outcome::Unreadable, check.detail, true};
        case FileState::Empty:
        case FileState::Prefs:
            break;
    }
    if (sqlite3_db_readonly(db.get(), "main") == 1)
        return {std::move(db), Outcome::ReadOnly, "the file is read-only"};

    if (check.state == FileState::Empty && !createPrefTable(db.get()))
        return {nullptr, existed ? Outcome::Unreadable : Outcome::CannotCreate,
                lastError(db.get())};
#ifdef __EMSCRIPTEN__
    // The browser has no shared memory for WAL's index: a rollback journal, and each commit
    // copied to the browser's storage (web/WebStorage.h).
    const char* journal = "PRAGMA journal_mode=DELETE";
    sqlite3_commit_hook(
        db.get(),
        [](void*) {
            web::markStoreChanged();
            return 0;
        },
        nullptr);
#else
    // WAL with synchronous=NORMAL: each commit reaches the log before it returns, which a
    // killed process cannot undo.
    const char* journal = "PRAGMA journal_mode=WAL";
#endif
    if (!exec(db.get(), journal) || !exec(db.get(), "PRAGMA synchronous=NORMAL")) {
        const Outcome why = walFailure(db.get());
        std::string detail = lastError(db.get());
        if (why == Outcome::ReadOnly) return {std::move(db), why, detail};
        return {nullptr, why, detail};
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {std::move(db), Outcome::Ready, {}};
}

// SQLite's URI form needs these escaped in the path.
std::string uriPath(const std::string& file) {
    std::string out;
    for (char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// Reads the main file as it lies, taking no locks and writing no companion file: the way to
// read a store in a folder we cannot write to. A log left by a crash is not replayed.
DbHandle openUnchanging(const std::string& file) {
    sqlite3* raw = nullptr;
    std::string uri = "file:" + uriPath(file) + "?immutable=1";
    int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    DbHandle db{raw};
    FileCheck check = rc == SQLITE_OK ? checkPrefFile(db.get())
                                      : FileCheck{FileState::Unreadable, lastError(db.get())};
    if (check.state == FileState::Prefs) return db;
    Log::error("PrefStore: cannot read " + file + " read-only either" +
               (check.detail.empty() ? std::string() : ": " + check.detail));
    return DbHandle{};
}

// A database in memory with the same table; copies `source` in when given so values on a
// file we cannot write to still read.
OpenedDatabase openInMemory(sqlite3* source) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle db{raw};
    if (rc != SQLITE_OK) {
        Log::error("PrefStore: cannot open a database in memory: " + lastError(db.get()));
        return {nullptr, false};
    }
    if (source) {
        sqlite3_backup* copy = sqlite3_backup_init(db.get(), "main", source, "main");
        if (copy) sqlite3_backup_step(copy, -1);
        if (!copy || sqlite3_backup_finish(copy) != SQLITE_OK)
            Log::error("PrefStore: could not copy saved values into memory: " +
                       lastError(db.get()));
    }
    exec(db.get(), "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)");
    return {std::move(db), false};
}

bool ensureFolder(const std::string& dataDir) {
    std::error_code ec;
    if (dataDir.empty()) return true;  // the working folder
    fs::create_directories(dataDir, ec);
    if (ec) {
        Log::error("PrefStore: cannot create data folder " + dataDir + ": " + ec.message() +
                   "; values are kept in memory only");
        return false;
    }
    return true;
}

bool hasCompanions(const std::string& file) {
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (fs::exists(fs::symlink_status(file + suffix, ec))) return true;
    return false;
}

// The main file read as it lies, without its companions: is it a store of ours?
bool aloneIsPrefs(const std::string& file) {
    sqlite3* raw = nullptr;
    const std::string uri = "file:" + uriPath(file) + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        DbHandle close{raw};
        return false;
    }
    DbHandle db{raw};
    return checkPrefFile(db.get()).state == FileState::Prefs;
}

void logCompanions(const std::string& file, const std::string& why,
                   const std::vector<std::pair<fs::path, fs::path>>& moved) {
    std::string names;
    for (const auto& m : moved) names += (names.empty() ? "" : ", ") + m.second.string();
    Log::error("PrefStore: " + file + " " + why + "; kept its companion files as " + names +
               " and opened the database without them");
}

void setCompanionsAside(const std::string& file, const std::string& why) {
    const auto moved = keepCompanionsAside(file, utcStamp());
    if (!moved.empty()) logCompanions(file, "has a companion that " + why, moved);
}

}  // namespace

OpenedDatabase openPrefDatabase(const std::string& dataDir, const std::string& file) {
    if (!ensureFolder(dataDir)) return openInMemory(nullptr);
    std::error_code ec;
    bool existed = fs::exists(fs::symlink_status(file, ec));

    // A companion that is not a regular file (a folder as the log, say) can never be this
    // database's: it only makes a healthy store unreadable or read-only.
    if (existed && isRegularFile(file)) {
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            const std::string companion = file + suffix;
            std::error_code ec;
            const auto st = fs::symlink_status(companion, ec);
            if (!fs::exists(st) || fs::is_regular_file(st)) continue;
            setCompanionsAside(file, "is not a regular file");
            break;
        }
    }
    Attempt attempt = openFile(file, existed);
    // A log of another database replayed into ours makes it unreadable too. If the file alone
    // is a sound store, only its companions are set aside.
    if (attempt.outcome == Outcome::Unreadable && existed && isRegularFile(file) &&
        hasCompanions(file)) {
        const auto moved = keepCompanionsAside(file, utcStamp());
        if (!moved.empty() && aloneIsPrefs(file)) {
            logCompanions(file, "cannot be read with them (" + attempt.detail + ")", moved);
            attempt = openFile(file, true);
        } else {
            // The file itself is bad: its companions go back to be kept aside with it.
            std::error_code ec;
            for (const auto& [from, to] : moved) fs::rename(to, from, ec);
        }
    }
    switch (attempt.outcome) {
        case Outcome::Ready:
            return {std::move(attempt.db), true};
        case Outcome::CannotCreate:
            Log::error("PrefStore: cannot create " + file + ": " + attempt.detail +
                       "; values are kept in memory only");
            return openInMemory(nullptr);
        case Outcome::Busy:
            // Another program holds it: the file is fine, so it is left alone.
            Log::error("PrefStore: " + file + " is in use: " + attempt.detail +
                       "; values are kept in memory only");
            return openInMemory(nullptr);
        case Outcome::ReadOnly:
            Log::error("PrefStore: cannot write to " + file + " (" + attempt.detail +
                       "); changes are kept in memory only");
            if (!attempt.db) attempt.db = openUnchanging(file);
            return openInMemory(attempt.db.get());
        case Outcome::Unreadable:
            break;
    }

    auto kept = keepAside(file, utcStamp());
    if (!kept) {
        Log::error("PrefStore: cannot read " + file + " (" + attempt.detail +
                   ") and cannot move it aside; values are kept in memory only");
        return openInMemory(nullptr);
    }
    Log::error("PrefStore: cannot read " + file + " (" + attempt.detail + "); kept it as " +
               kept->string() + " and started empty");
    Attempt fresh = openFile(file, false);
    if (fresh.outcome == Outcome::Ready) return {std::move(fresh.db), true};
    Log::error("PrefStore: cannot create " + file + ": " + fresh.detail +
               "; values are kept in memory only");
    return openInMemory(nullptr);
}

OpenedDatabase copyIntoMemory(sqlite3* source) {
    return openInMemory(source);
}

}  // namespace nw::store
