// The saved store's reads and writes. Every statement is prepared once with bound
// parameters, so keys and values of any content never change what the SQL does.
#include "platform/store/PrefStore.h"

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/store/PrefDatabase.h"
#include "platform/store/SqlHandles.h"

namespace nw {
namespace {

std::string fileIn(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "prefs.db").string();
}

// Keys come from game code but may hold anything; control characters would break log lines.
std::string printable(const std::string& key) {
    std::string out;
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8) == SQLITE_OK;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// Only integers that fit 32 bits are ints to the game; others written by outside tools are not.
bool readInt(sqlite3_stmt* statement, int column, int& out) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return false;
    sqlite3_int64 value = sqlite3_column_int64(statement, column);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(value);
    return true;
}

// What the file holds under a key, as the getters read it. Kept for keys read or written,
// so a value the game reads every frame costs no query once known.
struct Cached {
    enum Kind { Missing, Int, Text, Other } kind = Missing;
    int number = 0;
    std::string text;
};

Cached fromRow(sqlite3_stmt* row) {
    Cached c;
    if (readInt(row, 0, c.number))
        c.kind = Cached::Int;
    else if (sqlite3_column_type(row, 0) == SQLITE_TEXT)
        c.kind = Cached::Text, c.text = columnText(row, 0);
    else
        c.kind = Cached::Other;
    return c;
}

}  // namespace

struct PrefStore::Impl {
    std::string path;
    store::DbHandle db;  // declared before the statements, so it closes after them
    bool durable = false;
    std::mutex mutex;  // the prepared statements and the cache are shared state
    store::StatementHandle select, upsert, exists, remove, removeAll, listAll;
    // Write-through: an entry changes only after its write is committed, and a failed
    // write drops it, so a read never shows what the file does not hold.
    std::unordered_map<std::string, Cached> cache;
    std::atomic<long> revision{0};
    // The scratch layer: changes since beginScratch, and whether everything was deleted.
    bool scratch = false;
    bool scratchWiped = false;
    std::unordered_map<std::string, Cached> scratchValues;

    void logFailure(const std::string& what, const std::string& key) const {
        Log::error("PrefStore: " + what + " \"" + printable(key) + "\" in " + path + ": " +
                   store::lastError(db.get()));
    }

    void prepareAll() {
        sqlite3* d = db.get();
        select = store::prepare(d, "SELECT value FROM prefs WHERE key = ?1");
        upsert = store::prepare(d,
                                "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        exists = store::prepare(d, "SELECT 1 FROM prefs WHERE key = ?1");
        remove = store::prepare(d, "DELETE FROM prefs WHERE key = ?1");
        removeAll = store::prepare(d, "DELETE FROM prefs");
        listAll = store::prepare(d, "SELECT key, value FROM prefs ORDER BY key");
        if (d && !(select && upsert && exists && remove && removeAll && listAll))
            Log::error("PrefStore: cannot prepare queries on " + path + ": " + store::lastError(d));
    }

    // The disk takes no more (full, or a file size limit): what the file holds is copied
    // into memory and the run goes on there. False if even that failed.
    bool moveToMemory() {
        const std::string why = store::lastError(db.get());
        store::OpenedDatabase memory = store::copyIntoMemory(db.get());
        if (!memory.db) return false;
        select.reset(), upsert.reset(), exists.reset(), remove.reset(), removeAll.reset(),
            listAll.reset();
        db = std::move(memory.db);
        durable = false;
        prepareAll();
        Log::error("PrefStore: cannot write to " + path + " (" + why +
                   "); changes are kept in memory for the rest of the run");
        return true;
    }

    // Runs a write statement with the key bound to ?1 and `bindRest` binding the others;
    // once it is committed the key reads as `now`.
    template <class Bind>
    void write(store::StatementHandle Impl::*which, const std::string& key, const char* what,
               Bind&& bindRest, Cached now) {
        std::lock_guard lock(mutex);
        ++revision;  // even a failed write may change what the key reads as
        if (scratch) {
            scratchValues[key] = std::move(now);
            return;
        }
        cache.erase(key);
        for (int attempt = 0;; ++attempt) {
            sqlite3_stmt* statement = (this->*which).get();
            if (!statement) return logFailure(what, key);
            bool done;
            {
                store::StatementUse use(statement);
                done = bindText(statement, 1, key) && bindRest(statement) &&
                       sqlite3_step(statement) == SQLITE_DONE;
            }
            if (done) break;
            if (attempt > 0 || !durable || !store::diskRefusedWrite(db.get()) || !moveToMemory())
                return logFailure(what, key);
        }
        cache.emplace(key, std::move(now));
    }

    // What the file holds under `key`, from the cache or read (and kept) now; a read that
    // fails is logged and reads as missing, and is tried again next time.
    Cached lookup(const std::string& key) {
        std::lock_guard lock(mutex);
        if (scratch) {
            if (auto it = scratchValues.find(key); it != scratchValues.end()) return it->second;
            if (scratchWiped) return {};
        }
        if (auto it = cache.find(key); it != cache.end()) return it->second;
        sqlite3_stmt* statement = select.get();
        if (!statement) {
            logFailure("could not read", key);
            return {};
        }
        store::StatementUse use(statement);
        int rc = bindText(statement, 1, key) ? sqlite3_step(statement) : SQLITE_ERROR;
        if (rc == SQLITE_ROW) return cache.emplace(key, fromRow(statement)).first->second;
        if (rc != SQLITE_DONE) {
            logFailure("could not read", key);
            return {};
        }
        return cache.emplace(key, Cached{}).first->second;
    }
};

PrefStore::PrefStore(const std::string& dataDir) : impl_(std::make_unique<Impl>()) {
    impl_->path = fileIn(dataDir);
    store::OpenedDatabase opened = store::openPrefDatabase(dataDir, impl_->path);
    impl_->db = std::move(opened.db);
    impl_->durable = opened.durable;
    impl_->prepareAll();
}

PrefStore::~PrefStore() = default;

int PrefStore::getInt(const std::string& key, int defaultValue) const {
    Cached c = impl_->lookup(key);
    return c.kind == Cached::Int ? c.number : defaultValue;
}

void PrefStore::setInt(const std::string& key, int value) {
    impl_->write(
        &Impl::upsert, key, "could not save",
        [&](sqlite3_stmt* statement) {
            return sqlite3_bind_int64(statement, 2, value) == SQLITE_OK;
        },
        Cached{Cached::Int, value, {}});
}

std::string PrefStore::getString(const std::string& key, const std::string& defaultValue) const {
    Cached c = impl_->lookup(key);
    return c.kind == Cached::Text ? c.text : defaultValue;
}

void PrefStore::setString(const std::string& key, const std::string& value) {
    impl_->write(
        &Impl::upsert, key, "could not save",
        [&](sqlite3_stmt* statement) { return bindText(statement, 2, value); },
        Cached{Cached::Text, 0, value});
}

bool PrefStore::hasKey(const std::string& key) const {
    return impl_->lookup(key).kind != Cached::Missing;
}

void PrefStore::deleteKey(const std::string& key) {
    impl_->write(
        &Impl::remove, key, "could not delete", [](sqlite3_stmt*) { return true; }, Cached{});
}

void PrefStore::deleteAll() {
    std::lock_guard lock(impl_->mutex);
    ++impl_->revision;
    if (impl_->scratch) {
        impl_->scratchValues.clear();
        impl_->scratchWiped = true;
        return;
    }
    impl_->cache.clear();
    sqlite3_stmt* statement = impl_->removeAll.get();
    if (statement) {
        store::StatementUse use(statement);
        if (sqlite3_step(statement) == SQLITE_DONE) return;
    }
    Log::error("PrefStore: could not delete all values in " + impl_->path + ": " +
               store::lastError(impl_->db.get()));
}

long PrefStore::revision() const {
    return impl_->revision.load(std::memory_order_relaxed);
}

const std::string& PrefStore::path() const {
    return impl_->path;
}

bool PrefStore::isDurable() const {
    return impl_->durable;
}

std::vector<std::pair<std::string, PrefStore::Value>> PrefStore::entries() const {
    std::vector<std::pair<std::string, Value>> result;
    std::lock_guard lock(impl_->mutex);
    sqlite3_stmt* statement = impl_->listAll.get();
    int rc = SQLITE_ERROR;
    if (statement) {
        store::StatementUse use(statement);
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            int number = 0;
            if (readInt(statement, 1, number))
                result.emplace_back(columnText(statement, 0), number);
            else if (sqlite3_column_type(statement, 1) == SQLITE_TEXT)
                result.emplace_back(columnText(statement, 0), columnText(statement, 1));
        }
    }
    if (rc != SQLITE_DONE)
        Log::error("PrefStore: could not list values in " + impl_->path + ": " +
                   store::lastError(impl_->db.get()));
    if (!impl_->scratch) return result;
    // The scratch layer over what the file holds.
    std::map<std::string, Value> merged;
    if (!impl_->scratchWiped) merged.insert(result.begin(), result.end());
    for (const auto& [key, c] : impl_->scratchValues) {
        if (c.kind == Cached::Int)
            merged[key] = c.number;
        else if (c.kind == Cached::Text)
            merged[key] = c.text;
        else
            merged.erase(key);
    }
    return {merged.begin(), merged.end()};
}

void PrefStore::beginScratch() {
    std::lock_guard lock(impl_->mutex);
    impl_->scratch = true;
}

void PrefStore::endScratch() {
    std::lock_guard lock(impl_->mutex);
    ++impl_->revision;  // the scratch changes are gone: what was stored reads again
    impl_->scratch = false;
    impl_->scratchWiped = false;
    impl_->scratchValues.clear();
}

bool PrefStore::inScratch() const {
    return impl_->scratch;
}

}  // namespace nw
