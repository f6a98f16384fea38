// Log sink: formats, prints, mirrors to a file and keeps a bounded history.
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace nw::Log {
namespace {

constexpr size_t kMaxKept = 20000;

struct State {
    std::function<long()> frame;
    std::function<double()> time;
    std::unique_ptr<std::ofstream> file;
    bool echo = true;
    std::vector<LogLine> lines;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void write(LogLevel level, std::string_view text) {
    State& s = state();
    long f = s.frame ? s.frame() : 0;
    double t = s.time ? s.time() : 0.0;
    char head[64];
    std::snprintf(head, sizeof head, "[f=%ld t=%.2f] %s ", f, t,
                  level == LogLevel::Info ? "INFO" : "ERROR");
    std::string line = head;
    line += text;
    if (s.echo) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    if (s.file) {
        *s.file << line << '\n';
        s.file->flush();
    }
    if (s.lines.size() >= kMaxKept) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKept / 2);
    s.lines.push_back(LogLine{level, f, t, std::string(text), std::move(line)});
}

void info(std::string_view text) {
    write(LogLevel::Info, text);
}
void error(std::string_view text) {
    write(LogLevel::Error, text);
}

void setClock(std::function<long()> frame, std::function<double()> time) {
    state().frame = std::move(frame);
    state().time = std::move(time);
}

void setFile(const std::string& path) {
    State& s = state();
    s.file.reset();
    if (!path.empty()) {
        s.file = std::make_unique<std::ofstream>(path, std::ios::app);
        if (!*s.file) {
            s.file.reset();
            error("cannot open log file " + path);
        }
    }
}

void setEcho(bool toStdout) {
    state().echo = toStdout;
}

const std::vector<LogLine>& lines() {
    return state().lines;
}
void clear() {
    state().lines.clear();
}

bool contains(std::string_view text, LogLevel level) {
    for (const auto& l : state().lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

bool contains(std::string_view text) {
    for (const auto& l : state().lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace nw::Log
