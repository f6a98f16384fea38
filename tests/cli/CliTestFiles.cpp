// Temporary folders and child processes for the command-line tests.
#include "CliTestFiles.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Runs the built game as a child process and hands back how it ended. The constructor builds the
// argument and environment arrays and forks; the child sends its output and errors to two files,
// which outSoFar() can read while the game still runs. wait() reaps the child and reads both
// files, and the destructor kills a child nobody waited for.
extern char** environ;

namespace cli_test {

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

RunningGame::RunningGame(const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env) {
    std::string outPath = io_.file("stdout"), errPath = io_.file("stderr");
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (!env.count(entry.substr(0, entry.find('=')))) envStrings.push_back(entry);
    }
    for (const auto& [k, v] : env)
        if (!v.empty()) envStrings.push_back(k + "=" + v);

    std::vector<std::string> argStrings = {NW_NITROWAY_EXE};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    // These pointers refer into the strings above, so both string lists must be complete by now: a
    // later push_back could move them.
    std::vector<char*> argv, envp;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(127);
        dup2(out, 1);
        dup2(err, 2);
        execve(argv[0], argv.data(), envp.data());
        static const char msg[] = "test: cannot run the built nitroway\n";
        (void)!write(2, msg, sizeof msg - 1);
        // _exit skips the exit handlers and stream buffers copied from the test process.
        _exit(127);
    }
}

RunningGame::~RunningGame() {
    if (!waited_) {
        kill(pid_, SIGKILL);
        wait();
    }
}

std::string RunningGame::outSoFar() const {
    return readFile(io_.file("stdout"));
}

ChildResult RunningGame::wait() {
    int status = 0;
    // A signal can interrupt waitpid; only then is it tried again.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    waited_ = true;
    ChildResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(io_.file("stdout"));
    r.err = readFile(io_.file("stderr"));
    return r;
}

ChildResult runGame(const std::vector<std::string>& args,
                    const std::map<std::string, std::string>& env) {
    return RunningGame(args, env).wait();
}

}  // namespace cli_test
