// Log sink: formats, escapes, prints, mirrors to a file and keeps a bounded history.
#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace nw::Log {
namespace {

// Builds one escaped, stamped line per call and hands it in turn to standard output, the mirror,
// the log file and the in-memory history. All settings and the history live in a single State,
// which the setters change and write() reads. A file that fails is closed and reported through
// write() itself, while the other outputs carry on. The history is what lines() and contains()
// read.
constexpr size_t kMaxKept = 20000;

struct State {
    std::function<long()> frame;
    std::function<double()> time;
    std::FILE* file = nullptr;
    std::string filePath;
    bool fileFailed = false;
    bool echo = true;
    std::function<void(std::string_view)> mirror;
    std::vector<LogLine> lines;
};

State& state() {
    // Built on first use, so logging works even from another file's static initialisers.
    static State s;
    return s;
}

// Text from content files, the store or the command line may hold newlines or terminal
// escapes: shown as \xNN (C1 controls as \u00NN) so that one call is one line and no
// text can forge a line or drive the terminal.
std::string escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The two hex digits are the high and low half of the byte: 0x1b becomes \x1b.
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else if (c == 0xc2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            const auto d = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out += kHex[d >> 4];
            out += kHex[d & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

void write(LogLevel level, std::string_view text) {
    State& s = state();
    // Before setClock, or after it is given empty functions, lines are stamped 0.
    long f = s.frame ? s.frame() : 0;
    double t = s.time ? s.time() : 0.0;
    char head[64];
    std::snprintf(head, sizeof head, "[f=%ld t=%.2f] %s ", f, t,
                  level == LogLevel::Info ? "INFO" : "ERROR");
    std::string clean = escaped(text);
    // The text is appended to the head instead of formatted into it, so the 64-byte buffer does
    // not limit its length.
    std::string line = head;
    line += clean;
    if (s.echo) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    if (s.mirror) s.mirror(line);
    if (s.file) {
        // Cleared so that an older error is not reported as the reason for this one.
        errno = 0;
        // The flush is part of the test because output is buffered: a full disk may show only
        // then.
        const bool written = std::fwrite(line.data(), 1, line.size(), s.file) == line.size() &&
                             std::fputc('\n', s.file) != EOF && std::fflush(s.file) == 0;
        if (!written) {
            // A full disk: said once, here and on standard output, then the file is let go.
            const std::string why = errno ? std::strerror(errno) : "write error";
            std::fclose(s.file);
            // Must be null before the nested write() below, which then skips this block; otherwise
            // the report would try the failed file again. That report enters the history ahead of
            // the line that failed.
            s.file = nullptr;
            s.fileFailed = true;
            const std::string path = s.filePath;
            write(LogLevel::Error,
                  "cannot write to log file " + path + ": " + why + "; it is no longer written");
        }
    }
    // Drops the older half at once: at 20000 lines the first 10000 go, so the costly shift comes
    // once in 10000 writes.
    if (s.lines.size() >= kMaxKept) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxKept / 2);
    s.lines.push_back(LogLine{level, f, t, std::move(clean), std::move(line)});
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
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.filePath = path;
    // Each call starts afresh: an earlier failure is forgotten, and an empty path leaves no file
    // and no failure.
    s.fileFailed = false;
    if (!path.empty()) {
        s.file = std::fopen(path.c_str(), "a");
        if (!s.file) {
            s.fileFailed = true;
            error("cannot open log file " + path + ": " + std::strerror(errno));
        }
    }
}

bool fileFailed() {
    return state().fileFailed;
}

void setEcho(bool toStdout) {
    state().echo = toStdout;
}

void setMirror(std::function<void(std::string_view line)> mirror) {
    state().mirror = std::move(mirror);
}

const std::vector<LogLine>& lines() {
    // The list itself, not a copy: the next write may move or drop its lines.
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
