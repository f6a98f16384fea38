// A fresh empty folder under the system's temp folder for one test, removed with all it
// holds when the test is done (read-only leftovers of the store's tests included).
#pragma once

#include <filesystem>
#include <string>

namespace nw::test {

class TempDir {
public:
    // `tag` names the folder (nw-<tag>-XXXXXX), so a leftover says which tests made it.
    explicit TempDir(const std::string& tag = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // A name inside the folder, as text: what commands and the game's options take.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace nw::test
