// Judges what an existing store file holds before the store writes anything to it: nothing
// yet, our prefs table, something else, or pages SQLite cannot read.
#pragma once

#include <string>

struct sqlite3;

namespace nw::store {

enum class FileState {
    Empty,       // a new or blank database: the table still has to be made
    Prefs,       // exactly our table: prefs(key TEXT PRIMARY KEY, value)
    Foreign,     // a readable database laid out some other way
    Unreadable,  // not a database, or damaged
    Busy,        // held by another program right now; says nothing about its contents
    ReadOnly,    // SQLite would need to write beside it just to read it
};

struct FileCheck {
    FileState state;
    std::string detail;  // why, for the log
};

FileCheck checkPrefFile(sqlite3* db);

// Makes the table in an empty database.
bool createPrefTable(sqlite3* db);

}  // namespace nw::store
