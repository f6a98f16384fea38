// Rotating and writing the run logs.
#include "RunLog.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace nw::app {

// Construction shifts the logs of earlier runs up by one number and opens a fresh file, to which
// write() adds flushed lines until one fails.
RunLog::RunLog(const std::string& dataDir) {
    namespace fs = std::filesystem;
    const fs::path base = fs::path(dataDir) / "nitroway.log";
    auto numbered = [&](int n) {
        return n == 0 ? base : fs::path(base.string() + "." + std::to_string(n));
    };
    std::error_code ec;
    fs::remove(numbered(kKept - 1), ec);
    // Goes from the oldest down so that each target name is already free: .3 moves to .4, then .2
    // to .3, and last the base name (0) to .1.
    for (int n = kKept - 2; n >= 0; --n)
        if (fs::exists(fs::symlink_status(numbered(n), ec)))
            fs::rename(numbered(n), numbered(n + 1), ec);
    path_ = base.string();
    file_ = std::fopen(path_.c_str(), "w");
    if (!file_) why_ = "cannot write the run log " + path_ + ": " + std::strerror(errno);
}

RunLog::~RunLog() {
    if (file_) std::fclose(file_);
}

void RunLog::write(std::string_view line) {
    if (!file_) return;
    const bool ok = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                    std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    if (!ok) {
        // The reason is taken before fclose, which may change errno.
        why_ = "writing the run log " + path_ + " failed: " + std::strerror(errno);
        std::fclose(file_);
        file_ = nullptr;
        Log::error(why_);  // on standard output; the closed file takes no more
    }
}

}  // namespace nw::app
