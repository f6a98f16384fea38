// Owning handles for SQLite connections and statements.
#include "platform/store/SqlHandles.h"

#include <sqlite3.h>

namespace nw::store {

// Ties SQLite's cleanup calls to C++ lifetimes: the deleters close connections and finalize
// statements, and StatementUse readies a statement for its next run.
void DbCloser::operator()(sqlite3* db) const {
    // The v2 close waits for statements not yet finalized, so a connection handle may go before
    // its statement handles.
    sqlite3_close_v2(db);
}

void StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

StatementHandle prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    if (!db) return StatementHandle{};
    sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                       &statement, nullptr);
    return StatementHandle{statement};
}

StatementUse::~StatementUse() {
    sqlite3_reset(statement_);
    // Reset alone keeps the bound values, so they are cleared separately.
    sqlite3_clear_bindings(statement_);
}

std::string lastError(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "no database connection";
}

bool diskRefusedWrite(sqlite3* db) {
    if (!db) return false;
    // The extended code tells a failed write from a failed read, which share the primary code
    // SQLITE_IOERR.
    switch (sqlite3_extended_errcode(db)) {
        case SQLITE_FULL:
        case SQLITE_IOERR_WRITE:
        case SQLITE_IOERR_FSYNC:
        case SQLITE_IOERR_TRUNCATE:
        case SQLITE_IOERR_SHMSIZE:
        case SQLITE_IOERR_SHMMAP:
            return true;
        default:
            return false;
    }
}

}  // namespace nw::store
