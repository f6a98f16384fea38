// Whole-file reads and replacing writes in the persistent data folder.
#include "platform/system/PersistentFiles.h"

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/system/FileIo.h"

namespace nw {

namespace fs = std::filesystem;

// Resolves names against the current engine's data folder and passes whole-file work to FileIo;
// the other functions take a full path and do not add that folder themselves.
std::string persistentPath(const std::string& fileName) {
    return (fs::path(Engine::current().dataDir) / fileName).string();
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> readAllText(const std::string& path, size_t maxBytes) {
    return readBoundedFile(path, maxBytes);
}

bool writeAllText(const std::string& path, std::string_view text) {
    return writeAllBytes(path, text);
}

bool writeAllBytes(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    fs::path target(path);
    // The error is not checked here: if the folder is still missing, the write below fails and
    // logs the reason.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string why;
    if (!writeWholeFile(path, bytes, &why)) {
        Log::error("cannot write " + path + ": " + why);
        return false;
    }
    return true;
}

bool deleteFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // Judged by the result, not by remove's error, so deleting a file that was never there also
    // returns true.
    return !fileExists(path);
}

}  // namespace nw
