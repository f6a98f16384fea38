// Moves a store file that cannot be read out of the way, with its SQLite companion files,
// under a name no file has yet, so a fresh store can start without losing the old bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nw::store {

// "<file>.corrupt-<stamp>", then "-1", "-2"... until the name and its companions' names are
// all free. Returns the new name, or nothing (logged) when the file could not be moved; then
// it is still where it was.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file,
                                               std::string_view stamp);

// Moves only the companion files (write-ahead log, shared memory, journal) aside, each as
// "<file>-wal.corrupt-<stamp>"..., for a database that may read once they are gone. Returns
// the old and new names of those moved.
std::vector<std::pair<std::filesystem::path, std::filesystem::path>> keepCompanionsAside(
    const std::filesystem::path& file, std::string_view stamp);

// The current UTC time as 20240131T235959Z.
std::string utcStamp();

}  // namespace nw::store
