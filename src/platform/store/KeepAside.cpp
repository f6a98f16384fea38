// Keeps unreadable store files aside. Moves never replace an existing file, even one created
// between our check and the move.
#include "platform/store/KeepAside.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/core/Log.h"

namespace nw::store {
namespace {

namespace fs = std::filesystem;

// SQLite keeps uncommitted and shared state beside the database under these suffixes; a
// stale write-ahead log left next to a fresh database would be replayed into it.
constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

bool present(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

// 0 or an errno; EEXIST when `to` is taken.
int moveNoReplace(const fs::path& from, const fs::path& to) {
#ifdef __EMSCRIPTEN__
    // The page's files are its own and it has one thread: nothing can take the name between
    // the look and the move.
    if (present(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without the flag: a hard link fails on an existing name as well.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    if (::unlink(from.c_str()) != 0) return errno;
    return 0;
#endif
}

bool namesFree(const fs::path& target) {
    if (present(target)) return false;
    for (auto suffix : kCompanions)
        if (present(withSuffix(target, suffix))) return false;
    return true;
}

}  // namespace

std::optional<fs::path> keepAside(const fs::path& file, std::string_view stamp) {
    constexpr int kMaxTries = 10000;
    for (int n = 0; n < kMaxTries; ++n) {
        fs::path target = withSuffix(
            file, ".corrupt-" + std::string(stamp) + (n ? "-" + std::to_string(n) : std::string()));
        if (!namesFree(target)) continue;
        int err = moveNoReplace(file, target);
        if (err == EEXIST) continue;
        if (err) {
            Log::error("PrefStore: cannot move " + file.string() + " aside: " + std::strerror(err));
            return std::nullopt;
        }
        for (auto suffix : kCompanions) {
            fs::path companion = withSuffix(file, suffix);
            if (!present(companion)) continue;
            err = moveNoReplace(companion, withSuffix(target, suffix));
            if (err) {
                Log::error("PrefStore: cannot move " + companion.string() +
                           " aside: " + std::strerror(err));
                return std::nullopt;
            }
        }
        return target;
    }
    Log::error("PrefStore: no free name to move " + file.string() + " aside");
    return std::nullopt;
}

std::vector<std::pair<fs::path, fs::path>> keepCompanionsAside(const fs::path& file,
                                                               std::string_view stamp) {
    std::vector<std::pair<fs::path, fs::path>> kept;
    for (auto suffix : kCompanions) {
        const fs::path companion = withSuffix(file, suffix);
        if (!present(companion)) continue;
        for (int n = 0; n < 10000; ++n) {
            const fs::path target =
                withSuffix(companion, ".corrupt-" + std::string(stamp) +
                                          (n ? "-" + std::to_string(n) : std::string()));
            const int err = moveNoReplace(companion, target);
            if (err == EEXIST) continue;
            if (err)
                Log::error("PrefStore: cannot move " + companion.string() +
                           " aside: " + std::strerror(err));
            else
                kept.emplace_back(companion, target);
            break;
        }
    }
    return kept;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace nw::store
