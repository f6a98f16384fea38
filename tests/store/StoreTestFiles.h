// Shared bits of the saved-store tests: a fresh folder per test, whole-file reads and writes,
// and a plain SQLite connection standing in for an outside client.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/SqlClient.h"
#include "support/TempDir.h"

namespace nw::test {

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

// Files in `dir` named prefs.db.corrupt-*, without their -wal/-shm/-journal companions, sorted.
std::vector<std::filesystem::path> keptFiles(const std::filesystem::path& dir);

// An outside SQLite client on a file; a failing open or query fails the test.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file);
    // True when the statements ran.
    bool exec(const std::string& sql) { return client_.exec(sql); }
    // Every row of a query, each column as text ("NULL" for null).
    std::vector<std::vector<std::string>> rows(const std::string& sql);
    void keepLogOnClose() { client_.keepLogOnClose(); }

private:
    SqlClient client_;
};

}  // namespace nw::test
