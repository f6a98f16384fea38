// Shared bits of the saved-store tests.
#include "StoreTestFiles.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace nw::test {

namespace fs = std::filesystem;

// These helpers move whole files in and out of strings byte for byte, find store files that were
// set aside, and run SQL through a SqlClient. A database that fails to open or a query that fails
// marks the test as failed but lets it run on. A file that cannot be opened reads as an empty
// string.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<fs::path> keptFiles(const fs::path& dir) {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // A name such as prefs.db.corrupt-STAMP-2-wal belongs to the kept file without the suffix,
        // so counting it would report one kept store twice.
        bool companion =
            name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("prefs.db.corrupt-") && !companion) kept.push_back(entry.path());
    }
    // Directory iteration has no set order.
    std::sort(kept.begin(), kept.end());
    return kept;
}

RawDb::RawDb(const fs::path& file) : client_(file.string()) {
    // ADD_FAILURE is used because the ASSERT macros return from the function, which a constructor
    // does not allow.
    if (!client_.isOpen()) ADD_FAILURE() << client_.lastError();
}

std::vector<std::vector<std::string>> RawDb::rows(const std::string& sql) {
    auto result = client_.rows(sql);
    if (!result) {
        ADD_FAILURE() << client_.lastError() << " in " << sql;
        return {};
    }
    return *result;
}

}  // namespace nw::test
