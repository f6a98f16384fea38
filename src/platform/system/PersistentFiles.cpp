// Whole-file reads and replacing writes in the persistent data folder.
#include "platform/system/PersistentFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace nw {

namespace fs = std::filesystem;

std::string persistentPath(const std::string& fileName) {
    return (fs::path(Engine::current().dataDir) / fileName).string();
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> readAllText(const std::string& path, size_t maxBytes) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(all).str();
}

bool writeAllText(const std::string& path, std::string_view text) {
    return writeAllBytes(path, text);
}

bool writeAllBytes(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::path temp = target;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            Log::error("cannot write " + path);
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        Log::error("cannot replace " + path + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool deleteFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !fileExists(path);
}

}  // namespace nw
