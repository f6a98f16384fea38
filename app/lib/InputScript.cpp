// Reading input scripts line by line, refusing anything ambiguous with its line number.
#include "InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "Numbers.h"
#include "platform/input/Bindings.h"
#include "platform/system/FileIo.h"
#include "platform/ui/UiRect.h"

namespace nw::app {
namespace {

// Where long is 32 bits (WebAssembly) its largest value: a year of frames at 60 a second.
constexpr long kMaxFrame =
    static_cast<long>(std::min<long long>(1'000'000'000'000, std::numeric_limits<long>::max()));
constexpr double kMaxSeconds = 1e9;
constexpr double kMaxAxis = 1e6;  // axes are -1 to 1; mouse deltas run to screen sizes
// Wider than the screen, and negative values pass too, as a recorded pointer or finger may lie
// outside the window; only tap is held to the reference screen.
constexpr double kMaxPointer = 1e5;
constexpr int kMaxFinger = 1000;
constexpr double kMaxFrameTime = 60;
constexpr size_t kMaxReplaySettings = 16;
// A recorded hour at 60 frames a second is a few megabytes.
constexpr size_t kMaxScriptBytes = 64u << 20;

// The match is exact, in lower case. Recordings take these words from touchPhaseWord, so both
// sides have to agree for a recorded touch to be read back.
std::optional<TouchPhase> touchPhase(const std::string& name) {
    const std::pair<const char*, TouchPhase> names[] = {{"began", TouchPhase::Began},
                                                        {"moved", TouchPhase::Moved},
                                                        {"stationary", TouchPhase::Stationary},
                                                        {"ended", TouchPhase::Ended},
                                                        {"canceled", TouchPhase::Canceled}};
    for (auto [n, p] : names)
        if (name == n) return p;
    return std::nullopt;
}

// The carriage return is included because getline leaves it at the end of a line in files with
// Windows line ends.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        // With blanks at the end of the line, start lands on the line's length and no empty word
        // is added.
        size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

// Joins the words from `from` up to but not including `to`, for names that contain spaces. The
// original spacing is gone by then: several blanks inside a name come back as one.
std::string joined(const std::vector<std::string>& w, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) out += (i > from ? " " : "") + w[i];
    return out;
}

// Fills the timing of `e`; an error reason otherwise.
std::optional<std::string> readAt(const std::string& at, ScriptEvent& e) {
    std::string_view num(at);
    // back() must not be called on an empty string, so that case gets a unit that the next test
    // refuses.
    char unit = at.empty() ? '\0' : at.back();
    if (unit != 'f' && unit != 's')
        return "'" + at + "' is not a time: write <frame>f or <seconds>s";
    num.remove_suffix(1);
    if (unit == 'f') {
        auto n = readLong(num);
        // "12f" gives frame 12. "0f" is refused because the first frame is 1, and "1.5f" because a
        // frame is a whole number.
        if (!n || *n < 1 || *n > kMaxFrame)
            return "'" + at + "': frames are whole numbers counted from 1, up to 10^12";
        e.atFrame = true;
        e.frame = *n;
    } else {
        auto s = readDouble(num);
        if (!s || *s < 0 || *s > kMaxSeconds)
            return "'" + at + "': seconds must be a number, 0 to 10^9";
        e.atFrame = false;
        e.seconds = *s;
    }
    return std::nullopt;
}

// Needs at least one word, which parseInputScript ensures by skipping empty lines. On an error `e`
// may be partly filled, and the caller drops it.
std::optional<std::string> readEvent(const std::vector<std::string>& w, ScriptEvent& e) {
    if (auto err = readAt(w[0], e)) return err;
    if (w.size() < 2) return "an event is missing after '" + w[0] + "'";
    const std::string& verb = w[1];
    size_t n = w.size();
    if (verb == "key-down" || verb == "key-up") {
        if (n != 3) return verb + " takes one key name";
        // Key::None is refused as well, since it stands for no key and could be neither pressed
        // nor released.
        auto k = keyFromName(w[2]);
        if (!k || *k == Key::None) return "unknown key '" + w[2] + "'";
        e.action = verb == "key-down" ? ScriptAction::KeyDown : ScriptAction::KeyUp;
        e.key = *k;
    } else if (verb == "tap") {
        if (n != 4) return "tap takes X Y";
        auto x = readDouble(w[2]), y = readDouble(w[3]);
        if (!x || !y) return "tap X Y must be numbers";
        // A tap off the reference screen is a mistake (often X and Y swapped).
        if (*x < 0 || *x > kReferenceWidth || *y < 0 || *y > kReferenceHeight)
            return "tap " + w[2] + " " + w[3] + " is outside the 1280x720 reference screen";
        e.action = ScriptAction::Tap;
        e.x = static_cast<float>(*x);
        e.y = static_cast<float>(*y);
    } else if (verb == "press") {
        if (n < 3) return "press takes an object name";
        e.action = ScriptAction::Press;
        // Everything after the verb is the name, so an object name with spaces needs no quotes.
        e.name = joined(w, 2, n);
    } else if (verb == "axis") {
        if (n < 4) return "axis takes NAME VALUE";
        // The value is the last word and the name is whatever lies between: "1f axis Mouse X 0.5"
        // gives the name "Mouse X" and the value 0.5.
        auto v = readDouble(w[n - 1]);
        if (!v) return "axis value '" + w[n - 1] + "' is not a number";
        if (std::fabs(*v) > kMaxAxis)
            return "axis value '" + w[n - 1] + "' is out of range (-10^6 to 10^6)";
        e.action = ScriptAction::Axis;
        e.name = joined(w, 2, n - 1);
        e.value = static_cast<float>(*v);
    } else if (verb == "pointer") {
        if (n != 4) return "pointer takes X Y";
        auto x = readDouble(w[2]), y = readDouble(w[3]);
        if (!x || !y || std::fabs(*x) > kMaxPointer || std::fabs(*y) > kMaxPointer)
            return "pointer X Y must be numbers within 10^5";
        e.action = ScriptAction::Pointer;
        e.x = static_cast<float>(*x);
        e.y = static_cast<float>(*y);
    } else if (verb == "scroll") {
        if (n != 3) return "scroll takes an amount";
        auto v = readDouble(w[2]);
        if (!v || std::fabs(*v) > kMaxAxis) return "scroll amount must be a number within 10^6";
        e.action = ScriptAction::Scroll;
        e.value = static_cast<float>(*v);
    } else if (verb == "touch") {
        if (n != 6) return "touch takes FINGER PHASE X Y";
        auto finger = readInt(w[2]);
        // The words can be read before any of them is judged because the count is already known to
        // be 6.
        auto x = readDouble(w[4]), y = readDouble(w[5]);
        auto phase = touchPhase(w[3]);
        if (!finger || *finger < 0 || *finger > kMaxFinger)
            return "touch finger must be a whole number from 0 to 1000";
        if (!phase)
            return "touch phase '" + w[3] + "' is not began, moved, stationary, ended or canceled";
        if (!x || !y || std::fabs(*x) > kMaxPointer || std::fabs(*y) > kMaxPointer)
            return "touch X Y must be numbers within 10^5";
        e.action = ScriptAction::Touch;
        e.finger = *finger;
        e.phase = *phase;
        e.x = static_cast<float>(*x);
        e.y = static_cast<float>(*y);
    } else if (verb == "dt") {
        if (n != 3) return "dt takes a frame time in seconds";
        // frameTimes files these values under e.frame, which a time in seconds does not set.
        if (!e.atFrame) return "dt belongs to a frame: write <frame>f dt SECONDS";
        auto v = readDouble(w[2]);
        // Unlike --dt, 0 is allowed here.
        if (!v || *v < 0 || *v > kMaxFrameTime) return "dt must be a number of seconds, 0 to 60";
        e.action = ScriptAction::FrameTime;
        e.value = static_cast<float>(*v);
    } else if (verb == "replay") {
        if (n < 6) return "replay takes SCENE CONTENT PHASE SCALE and KEY=INT settings";
        // The six fixed words are the time, the verb and four values, so a line may hold 22 words
        // at most. A bindings= word counts as a setting.
        if (n > 6 + kMaxReplaySettings) return "replay takes at most 16 settings";
        auto scene = readInt(w[2]);
        if (!scene || *scene < 0 || *scene > 99) return "replay scene must be 0 to 99";
        uint64_t content = 0;
        auto [end, ec] = std::from_chars(w[3].data(), w[3].data() + w[3].size(), content, 16);
        // Sixteen hexadecimal digits fill 64 bits exactly, so leading zeros must be written:
        // "00000000000000ff" is 255, "ff" is refused. The test on `end` catches a word whose first
        // characters are digits and the rest not.
        if (w[3].size() != 16 || ec != std::errc() || end != w[3].data() + w[3].size())
            return "replay content must be 16 hexadecimal digits";
        auto phase = readDouble(w[4]), scale = readDouble(w[5]);
        if (!phase || *phase < 0 || *phase > 1) return "replay phase must be 0 to 1 seconds";
        if (!scale || *scale < 0 || *scale > 100) return "replay time scale must be 0 to 100";
        e.action = ScriptAction::Replay;
        e.scene = *scene;
        e.content = content;
        e.stepPhase = *phase;
        e.value = static_cast<float>(*scale);
        for (size_t i = 6; i < n; ++i) {
            const std::string& kv = w[i];
            // Taken out before the KEY=INT test, which its text would fail. The 9 below is the
            // length of "bindings=".
            if (kv.rfind("bindings=", 0) == 0) {
                std::string why;
                // Parsed only to find out now whether the text is readable; the event keeps the
                // text itself. If the word appears twice, the later one stays.
                if (!Bindings::fromText(kv.substr(9), &why))
                    return "replay bindings cannot be read: " + why;
                e.bindings = kv.substr(9);
                continue;
            }
            const size_t eq = kv.find('=');
            // Without an '=' there is no value and the whole word becomes the key, so the test
            // below refuses it.
            auto value = eq == std::string::npos ? std::nullopt : readInt(kv.substr(eq + 1));
            const std::string key = kv.substr(0, eq);
            const bool plain = !key.empty() && key.size() <= 64 &&
                               std::all_of(key.begin(), key.end(), [](unsigned char c) {
                                   // The lambda takes an unsigned char because isalnum is
                                   // undefined for the negative values a plain char can have.
                                   return std::isalnum(c) || c == '_';
                               });
            if (!plain || !value) return "replay setting '" + kv + "' is not KEY=INT";
            // Settings keep the order of the line, and a key named twice is stored twice.
            e.settings.emplace_back(key, *value);
        }
    } else {
        return "unknown event '" + verb +
               "' (key-down, key-up, tap, press, axis, pointer, scroll, touch, dt, replay)";
    }
    return std::nullopt;
}

}  // namespace

// All or nothing: the first bad line ends the reading with "file:line: reason", and the events
// before it are not returned. Text with no events gives an empty list, which is not an error.
ScriptParse parseInputScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++number;
        // A '#' starts a comment anywhere in the line, so a name cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        ScriptEvent e;
        e.line = number;
        if (auto err = readEvent(w, e))
            return fileName + ":" + std::to_string(number) + ": " + *err;
        events.push_back(std::move(e));
    }
    return events;
}

ScriptParse readInputScript(const std::string& path) {
    std::error_code ec;
    // Links are followed. With the error code a failed lookup does not throw; it yields a status
    // that counts as not existing, and so ends in the "cannot read" message.
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) return path + ": is a folder, not an input file";
    if (!std::filesystem::exists(status)) return path + ": cannot read the input file";
    // A FIFO or a device may never end, or never begin.
    if (!std::filesystem::is_regular_file(status))
        return path + ": is not a regular file, not an input file";
    std::string why;
    auto text = readBoundedFile(path, kMaxScriptBytes, &why);
    if (!text) {
        // The reasons are recognised by their wording, so these texts must match those of
        // readBoundedFile; one that is not recognised falls through to the general message.
        if (why == "not a regular file") return path + ": is not a regular file, not an input file";
        if (why.starts_with("larger than"))
            return path + ": is larger than " + std::to_string(kMaxScriptBytes >> 20) +
                   " MB, too large for an input file";
        return path + ": cannot read the input file";
    }
    return parseInputScript(*text, path);
}

}  // namespace nw::app
