// Owning handles for SQLite connections and statements, so the store's internals never leak
// one on an early return. Only forward declarations here: sqlite3.h stays in the .cpp files.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace nw::store {

struct DbCloser {
    void operator()(sqlite3* db) const;
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};

using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Null when the statement does not compile; the reason is in sqlite3_errmsg(db).
StatementHandle prepare(sqlite3* db, std::string_view sql);

// Resets a statement and drops its bindings when a use of it ends, however it ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse();
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// The connection's last error, for log lines.
std::string lastError(sqlite3* db);

// Whether the last error was the disk refusing to take more: full, or past a file size
// limit (a write or the shared-memory file's growth failing). Reading still works then.
bool diskRefusedWrite(sqlite3* db);

}  // namespace nw::store
