// A plain SQLite connection to a file, as an outside tool sees the saved store: raw
// statements, and rows read back as text. Diagnostics and the store's tests use it; the
// game itself goes through PrefStore.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nw {

class SqlClient {
public:
    explicit SqlClient(const std::string& path);
    ~SqlClient();
    SqlClient(const SqlClient&) = delete;
    SqlClient& operator=(const SqlClient&) = delete;

    bool isOpen() const;
    const std::string& lastError() const { return error_; }
    // Runs one or more statements; false (with lastError) when one fails.
    bool exec(const std::string& sql);
    // Every row of a query, each column as text ("NULL" for null); nullopt on an error.
    std::optional<std::vector<std::vector<std::string>>> rows(const std::string& sql);
    // Leaves the write-ahead log as it is on close, as a crash would.
    void keepLogOnClose();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

}  // namespace nw
