// The log of the last runs in the data folder, where a player (or whoever helps one) finds
// what happened without a terminal: nitroway.log is this run's, nitroway.log.1 the one
// before, up to nitroway.log.4; older ones go. Written line by line as the log goes, so a
// crash leaves everything up to it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace nw::app {

class RunLog {
public:
    static constexpr int kKept = 5;  // this run's and four before it

    // Rotates the files in `dataDir` and starts this run's; a folder it cannot write to
    // leaves it closed (the caller logs why()).
    explicit RunLog(const std::string& dataDir);
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    const std::string& why() const { return why_; }
    const std::string& path() const { return path_; }
    // One line; a failed write closes the file for the rest of the run.
    void write(std::string_view line);

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    std::string why_;
};

}  // namespace nw::app
