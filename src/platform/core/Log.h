// The game's log: "[f=<frame> t=<scaled time>] INFO|ERROR <text>" lines on standard output,
// optionally mirrored to a file, and kept in memory so tests can read what was logged. Control
// characters in the text are escaped, so each call writes exactly one line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nw {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    long frame;
    double time;
    std::string text;
    std::string formatted;  // the line exactly as printed
};

namespace Log {

void info(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

// Where the frame number and clock stamped on each line come from (the running engine).
void setClock(std::function<long()> frame, std::function<double()> time);
void setFile(const std::string& path);  // empty closes it
// True when the log file set last could not be opened or a write to it failed (logged once).
bool fileFailed();
void setEcho(bool toStdout);  // tests keep standard output quiet
// Also hands every line, as printed, to `mirror` (the run's own log file); empty stops it.
void setMirror(std::function<void(std::string_view line)> mirror);

// Lines kept since the last clear (bounded, the newest kept).
const std::vector<LogLine>& lines();
void clear();
bool contains(std::string_view text, LogLevel level);
bool contains(std::string_view text);

}  // namespace Log
}  // namespace nw
