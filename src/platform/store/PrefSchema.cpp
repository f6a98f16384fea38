// Checks an opened store file: integrity first, then the exact table layout, since a table
// with other columns or type affinities would silently change what the getters return.
#include "platform/store/PrefSchema.h"

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/store/SqlHandles.h"

namespace nw::store {
namespace {

bool isTransient(int rc) {
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED || rc == SQLITE_NOMEM;
}

FileCheck failure(sqlite3* db, int rc) {
    // A write-ahead-log file in a folder we cannot write to cannot be read the usual way.
    if ((rc & 0xff) == SQLITE_READONLY) return {FileState::ReadOnly, lastError(db)};
    // Nor one whose log or shared memory cannot grow (a full disk, a file size limit).
    if (diskRefusedWrite(db)) return {FileState::ReadOnly, lastError(db)};
    return {isTransient(rc) ? FileState::Busy : FileState::Unreadable, lastError(db)};
}

std::string columnText(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

bool sameName(const std::string& name, const char* expected) {
    return sqlite3_stricmp(name.c_str(), expected) == 0;
}

// Runs a query, handing each row to `row`; SQLITE_OK when every row was read.
template <class Row>
int eachRow(sqlite3* db, std::string_view sql, Row&& row) {
    StatementHandle statement = prepare(db, sql);
    if (!statement) return sqlite3_errcode(db);
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) row(statement.get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

FileCheck checkPrefFile(sqlite3* db) {
    std::vector<std::string> problems;
    // The full check: the quick one misses an index that no longer matches its table, and
    // such a file would then read a saved key as missing and store it twice. For a store
    // this small it costs well under a millisecond.
    int rc = eachRow(db, "PRAGMA integrity_check",
                     [&](sqlite3_stmt* row) { problems.push_back(columnText(row, 0)); });
    if (rc != SQLITE_OK) return failure(db, rc);
    if (problems.size() != 1 || problems[0] != "ok") {
        if (problems.empty()) return {FileState::Unreadable, "integrity check failed"};
        std::string detail = problems[0];
        if (problems.size() > 1)
            detail += " (and " + std::to_string(problems.size() - 1) + " more problems)";
        return {FileState::Unreadable, detail};
    }

    bool hasPrefs = false;
    std::string other;
    rc = eachRow(db,
                 "SELECT type, name, tbl_name FROM sqlite_schema "
                 "WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                 [&](sqlite3_stmt* row) {
                     std::string type = columnText(row, 0), name = columnText(row, 1);
                     if (type == "table" && sameName(name, "prefs")) {
                         hasPrefs = true;
                     } else if (!(type == "index" && sameName(columnText(row, 2), "prefs"))) {
                         // Other tables, views or triggers: not a file this store wrote.
                         if (other.empty()) other = type + " " + name;
                     }
                 });
    if (rc != SQLITE_OK) return failure(db, rc);
    if (!other.empty()) return {FileState::Foreign, "it holds " + other};
    if (!hasPrefs) return {FileState::Empty, {}};

    int columns = 0;
    bool keyOk = false, valueOk = false;
    rc = eachRow(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) {
        ++columns;
        std::string name = columnText(row, 1), type = columnText(row, 2);
        int pk = sqlite3_column_int(row, 5);
        if (sameName(name, "key")) keyOk = sameName(type, "TEXT") && pk == 1;
        // Any declared type other than none would convert integers or text on the way in.
        if (sameName(name, "value")) valueOk = (type.empty() || sameName(type, "BLOB")) && pk == 0;
    });
    if (rc != SQLITE_OK) return failure(db, rc);
    if (columns != 2 || !keyOk || !valueOk)
        return {FileState::Foreign, "its prefs table has other columns"};
    return {FileState::Prefs, {}};
}

bool createPrefTable(sqlite3* db) {
    return sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)", nullptr, nullptr,
                        nullptr) == SQLITE_OK;
}

}  // namespace nw::store
