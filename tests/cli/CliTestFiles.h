// Helpers of the command-line tests: a fresh temporary folder per test, file reading and
// writing, and running the built game as a child process.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace cli_test {

using TempDir = nw::test::TempDir;

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

struct ChildResult {
    int exitCode = -1;  // -1 when it did not exit normally (killed by a signal)
    std::string out;
    std::string err;
};

// The built nitroway running as a child, its output going to files in its own folder.
class RunningGame {
public:
    // `env` entries replace or add variables of this process's environment (an empty value
    // removes one).
    RunningGame(const std::vector<std::string>& args,
                const std::map<std::string, std::string>& env = {});
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    int pid() const { return pid_; }
    std::string outSoFar() const;
    ChildResult wait();

private:
    TempDir io_;
    int pid_ = -1;
    bool waited_ = false;
};

// Runs the built nitroway to its end.
ChildResult runGame(const std::vector<std::string>& args,
                    const std::map<std::string, std::string>& env = {});

}  // namespace cli_test
