// Opens the store's database: the file in the data folder when it can, keeping an unreadable
// one aside first, or a database in memory when nothing on disk can be written.
#pragma once

#include <string>

#include "platform/store/SqlHandles.h"

namespace nw::store {

struct OpenedDatabase {
    DbHandle db;  // null only if not even memory could be had
    bool durable = false;
};

// Never throws; every fallback is logged as an error.
OpenedDatabase openPrefDatabase(const std::string& dataDir, const std::string& file);

// A database in memory holding a copy of `source`'s values (none when null).
OpenedDatabase copyIntoMemory(sqlite3* source);

}  // namespace nw::store
