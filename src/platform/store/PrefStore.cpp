// The saved store's reads and writes. Every statement is prepared once with bound
// parameters, so keys and values of any content never change what the SQL does.
#include "platform/store/PrefStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <mutex>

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

}  // namespace

struct PrefStore::Impl {
    std::string path;
    store::DbHandle db;  // declared before the statements, so it closes after them
    bool durable = false;
    std::mutex mutex;  // the prepared statements are shared state
    store::StatementHandle select, upsert, exists, remove, removeAll, listAll;

    void logFailure(const std::string& what, const std::string& key) const {
        Log::error("PrefStore: " + what + " \"" + printable(key) + "\" in " + path + ": " +
                   store::lastError(db.get()));
    }

    // Runs a write statement with the key bound to ?1 and `bindRest` binding the others.
    template <class Bind>
    void write(sqlite3_stmt* statement, const std::string& key, const char* what, Bind&& bindRest) {
        std::lock_guard lock(mutex);
        if (!statement) return logFailure(what, key);
        store::StatementUse use(statement);
        if (!bindText(statement, 1, key) || !bindRest(statement) ||
            sqlite3_step(statement) != SQLITE_DONE)
            logFailure(what, key);
    }

    // Runs the lookup for `key`; `read` sees the row if there is one.
    template <class Read>
    void lookup(sqlite3_stmt* statement, const std::string& key, Read&& read) {
        std::lock_guard lock(mutex);
        if (!statement) return logFailure("could not read", key);
        store::StatementUse use(statement);
        int rc = bindText(statement, 1, key) ? sqlite3_step(statement) : SQLITE_ERROR;
        if (rc == SQLITE_ROW) return read(statement);
        if (rc != SQLITE_DONE) logFailure("could not read", key);
    }
};

PrefStore::PrefStore(const std::string& dataDir) : impl_(std::make_unique<Impl>()) {
    impl_->path = fileIn(dataDir);
    store::OpenedDatabase opened = store::openPrefDatabase(dataDir, impl_->path);
    impl_->db = std::move(opened.db);
    impl_->durable = opened.durable;
    sqlite3* db = impl_->db.get();
    impl_->select = store::prepare(db, "SELECT value FROM prefs WHERE key = ?1");
    impl_->upsert = store::prepare(db,
                                   "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    impl_->exists = store::prepare(db, "SELECT 1 FROM prefs WHERE key = ?1");
    impl_->remove = store::prepare(db, "DELETE FROM prefs WHERE key = ?1");
    impl_->removeAll = store::prepare(db, "DELETE FROM prefs");
    impl_->listAll = store::prepare(db, "SELECT key, value FROM prefs ORDER BY key");
    if (db && !(impl_->select && impl_->upsert && impl_->exists && impl_->remove &&
                impl_->removeAll && impl_->listAll))
        Log::error("PrefStore: cannot prepare queries on " + impl_->path + ": " +
                   store::lastError(db));
}

PrefStore::~PrefStore() = default;

int PrefStore::getInt(const std::string& key, int defaultValue) const {
    int result = defaultValue;
    impl_->lookup(impl_->select.get(), key, [&](sqlite3_stmt* row) { readInt(row, 0, result); });
    return result;
}

void PrefStore::setInt(const std::string& key, int value) {
    impl_->write(impl_->upsert.get(), key, "could not save", [&](sqlite3_stmt* statement) {
        return sqlite3_bind_int64(statement, 2, value) == SQLITE_OK;
    });
}

std::string PrefStore::getString(const std::string& key, const std::string& defaultValue) const {
    std::string result = defaultValue;
    impl_->lookup(impl_->select.get(), key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) == SQLITE_TEXT) result = columnText(row, 0);
    });
    return result;
}

void PrefStore::setString(const std::string& key, const std::string& value) {
    impl_->write(impl_->upsert.get(), key, "could not save",
                 [&](sqlite3_stmt* statement) { return bindText(statement, 2, value); });
}

bool PrefStore::hasKey(const std::string& key) const {
    bool found = false;
    impl_->lookup(impl_->exists.get(), key, [&](sqlite3_stmt*) { found = true; });
    return found;
}

void PrefStore::deleteKey(const std::string& key) {
    impl_->write(impl_->remove.get(), key, "could not delete", [](sqlite3_stmt*) { return true; });
}

void PrefStore::deleteAll() {
    std::lock_guard lock(impl_->mutex);
    sqlite3_stmt* statement = impl_->removeAll.get();
    if (statement) {
        store::StatementUse use(statement);
        if (sqlite3_step(statement) == SQLITE_DONE) return;
    }
    Log::error("PrefStore: could not delete all values in " + impl_->path + ": " +
               store::lastError(impl_->db.get()));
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
    return result;
}

}  // namespace nw
