// The outside view of a SQLite file.
#include "platform/store/SqlClient.h"

#include <sqlite3.h>

namespace nw {

// Runs raw SQL on one connection that opens with the object and closes with it. A failed open,
// exec or prepare leaves SQLite's message in error_, which isOpen also consults.
struct SqlClient::Impl {
    sqlite3* db = nullptr;
};

SqlClient::SqlClient(const std::string& path) : impl_(std::make_unique<Impl>()) {
    // SQLite normally hands back a handle even when opening fails, so the message can be read from
    // it and the destructor still has to close it.
    if (sqlite3_open(path.c_str(), &impl_->db) != SQLITE_OK) error_ = sqlite3_errmsg(impl_->db);
}

SqlClient::~SqlClient() {
    sqlite3_close(impl_->db);
}

bool SqlClient::isOpen() const {
    return impl_->db && error_.empty();
}

bool SqlClient::exec(const std::string& sql) {
    if (sqlite3_exec(impl_->db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error_ = sqlite3_errmsg(impl_->db);
    return false;
}

void SqlClient::keepLogOnClose() {
    sqlite3_db_config(impl_->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

std::optional<std::vector<std::vector<std::string>>> SqlClient::rows(const std::string& sql) {
    std::vector<std::vector<std::string>> result;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(impl_->db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        error_ = sqlite3_errmsg(impl_->db);
        return std::nullopt;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            // The text pointer lasts only until the next step or finalize, so push_back copies it;
            // SQL NULL comes back as a null pointer.
            row.push_back(text ? text : "NULL");
        }
        result.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    return result;
}

}  // namespace nw
