// Command-line parsing: flags in any order, each value checked here so a bad run stops
// before it opens a window or touches the saved store.
#include "CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>

#include "Numbers.h"
#include "scenes/GameScenes.h"

namespace nw::app {
namespace {

using Result = std::variant<AppOptions, std::string>;

// Flags that take a value; everything else is a switch or unknown.
const std::set<std::string> kValueFlags = {
    "--frames", "--seconds",         "--dt",       "--data-dir",   "--content-dir", "--scene",
    "--set",    "--input",           "--platform", "--screenshot", "--dump",        "--log",
    "--ads",    "--remote-settings", "--record",   "--sound-out",  "--default"};
// These flags append to a list in AppOptions, so a second one adds to the first; a value flag not
// named here is refused when given twice. An entry must be in kValueFlags too, because that set is
// tested first.
const std::set<std::string> kRepeatable = {"--set", "--default", "--screenshot"};

// An empty variable counts as unset. With XDG_DATA_HOME=/x the result is /x/nitroway; with
// XDG_DATA_HOME=x the relative value is passed over and HOME decides. When neither serves, the
// empty optional makes the parse fail, since a run needs a data folder.
std::optional<std::string> defaultDataDir(const EnvLookup& env) {
    // XDG asks for relative values to be ignored.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/')
        return *xdg + "/nitroway";
    if (auto home = env("HOME"); home && !home->empty()) return *home + "/.local/share/nitroway";
    return std::nullopt;
}

// The same search as for the data folder, but finding nothing is no error: the empty string means
// there is no mappings file to look for, and the run goes on without one. The path is not checked
// for existence here.
std::string defaultControllerMappings(const EnvLookup& env) {
    const std::string file = "/nitroway/gamecontrollerdb.txt";
    if (auto xdg = env("XDG_CONFIG_HOME"); xdg && !xdg->empty() && xdg->front() == '/')
        return *xdg + file;
    if (auto home = env("HOME"); home && !home->empty()) return *home + "/.config" + file;
    return "";
}

// Bounds that keep every later sum finite: a billion seconds is some 30 years of play, and
// frame times from a microsecond to a minute.
// Where long is 32 bits (WebAssembly) its largest value: a year of frames at 60 a second.
constexpr long kMaxFrames =
    static_cast<long>(std::min<long long>(1'000'000'000'000, std::numeric_limits<long>::max()));
constexpr double kMaxSeconds = 1e9;
constexpr double kMinDt = 1e-6, kMaxDt = 60;

// Applies one flag with its value; an error string when the value is not acceptable.
std::optional<std::string> apply(AppOptions& o, const std::string& flag, const std::string& v) {
    // Puts the flag and the value as typed before the reason, so each refusal reads like "--frames
    // -3: expected a whole number of frames, 0 to 10^12".
    auto bad = [&](const std::string& why) { return flag + " " + v + ": " + why; };
    if (flag == "--frames") {
        auto n = readLong(v);
        // The optional is tested first, as the comparisons read through it. 0 is accepted and is
        // not the same as leaving the flag out, which keeps -1, no limit.
        if (!n || *n < 0 || *n > kMaxFrames)
            return bad("expected a whole number of frames, 0 to 10^12");
        o.frames = *n;
    } else if (flag == "--seconds") {
        auto s = readDouble(v);
        if (!s || *s < 0 || *s > kMaxSeconds) return bad("expected a number of seconds, 0 to 10^9");
        o.seconds = *s;
    } else if (flag == "--dt") {
        auto s = readDouble(v);
        if (!s || *s <= 0) return bad("expected a frame time in seconds, more than 0");
        // Split from the test above only to give a more fitting message: 0 or -1 is told it must
        // be more than 0, 1e-7 that it is out of range. Both run on the double, before it is
        // narrowed to float.
        if (*s < kMinDt || *s > kMaxDt) return bad("frame time out of range (10^-6 to 60 s)");
        o.dt = static_cast<float>(*s);
    } else if (flag == "--data-dir") {
        // Stored as typed, like the other paths: nothing here looks at the disk. runApp tests the
        // data and content folders once the whole line has parsed.
        o.dataDir = v;
    } else if (flag == "--content-dir") {
        o.contentDir = v;
    } else if (flag == "--ads") {
        o.adSettings = v;
    } else if (flag == "--remote-settings") {
        o.remoteSettings = v;
    } else if (flag == "--scene") {
        auto n = readInt(v);
        // A number takes precedence over a name. "2" gives index 2 and "MainMenu" the index of
        // that name, while "-1" is a number and so is refused without being tried as a name.
        // Whether a scene is registered under the index can only be asked of an engine, which run
        // does later.
        int named = scenes::sceneIndex(v);
        if (n && *n >= 0)
            o.scene = *n;
        else if (!n && named >= 0)
            o.scene = named;
        else
            return bad("expected a scene build index, 0 or more, or a scene's name");
    } else if (flag == "--set" || flag == "--default") {
        auto eq = v.find('=');
        // The first '=' divides key from value and the key must not be empty: "coins=5" gives the
        // key "coins" and the value 5, while "=5" is refused.
        if (eq == std::string::npos || eq == 0) return bad("expected KEY=INT");
        auto n = readInt(std::string_view(v).substr(eq + 1));
        if (!n) return bad("the value must be a 32-bit whole number");
        (flag == "--set" ? o.sets : o.defaults).emplace_back(v.substr(0, eq), *n);
    } else if (flag == "--input") {
        o.inputFile = v;
    } else if (flag == "--platform") {
        if (v != "android" && v != "desktop") return bad("expected android or desktop");
        o.platform = v;
    } else if (flag == "--screenshot") {
        auto colon = v.find(':');
        // The first colon ends the time, so the file name may hold colons itself: "2.5:a:b.png" is
        // the frame at 2.5 seconds, written to "a:b.png". A colon at the very end leaves no file
        // name and is refused.
        if (colon == std::string::npos || colon + 1 == v.size())
            return bad("expected SECONDS:FILE");
        auto s = readDouble(std::string_view(v).substr(0, colon));
        if (!s || *s < 0 || *s > kMaxSeconds)
            return bad("expected a number of seconds, 0 to 10^9, before ':'");
        o.screenshots.push_back(ScreenshotAt{*s, v.substr(colon + 1)});
    } else if (flag == "--dump") {
        o.dumpFile = v;
    } else if (flag == "--log") {
        o.logFile = v;
    } else if (flag == "--record") {
        o.recordFile = v;
    } else if (flag == "--sound-out") {
        o.soundFile = v;
    }
    // An empty optional means the value was accepted. A new value flag needs both an entry in
    // kValueFlags and a branch above; with the entry alone its value would be consumed and dropped
    // without a word.
    return std::nullopt;
}

}  // namespace

std::optional<std::string> processEnv(const std::string& name) {
    // The value is copied out of the environment's own storage. A variable that is set but empty
    // comes back as an empty string, not as unset, which is why the folder lookups test for both.
    if (const char* v = std::getenv(name.c_str())) return std::string(v);
    return std::nullopt;
}

// Works in three steps: each argument in turn, then the rules between flags, then the folders
// taken from the environment for what was not given. The first error ends the parse and is
// returned in place of the options, so a caller never gets a half-checked set.
Result parseCommandLine(const std::vector<std::string>& args, const EnvLookup& env) {
    AppOptions o;
    // Holds the value flags met so far, without the repeatable ones. It serves the duplicate test
    // and, after the loop, the test for flags that exclude each other.
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            // Leaves before the checks and defaults below, so dataDir may still be empty; runApp
            // therefore acts on help and version before it uses any path. Order matters: "--help
            // --bogus" shows the help, "--bogus --help" is an error.
            return o;
        }
        if (a == "--version") {
            o.version = true;
            return o;
        }
        // The switches bypass `seen`, so giving one twice is harmless.
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a == "--ad-tests") {
            o.adTests = true;
            continue;
        }
        if (a == "--draw-screenshots") {
            o.drawShots = true;
            continue;
        }
        // The leading dash only selects the wording: "-x" is called an unknown option, "x" an
        // unexpected argument.
        if (!kValueFlags.count(a)) {
            if (a.rfind("-", 0) == 0) return "unknown option " + a + " (see --help)";
            return "unexpected argument " + a + " (see --help)";
        }
        // For a repeatable flag the && stops before the insert. For the rest, insert reports false
        // when the flag was already there.
        if (!kRepeatable.count(a) && !seen.insert(a).second) return a + " is given twice";
        // A following flag is a forgotten value, not a file named like a flag.
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
            return a + " needs a value (see --help)";
        // Stepping i here consumes the value, so the loop does not take it for an argument. Only a
        // leading "--" was refused above, so the -1 of "--scene -1" gets this far and is judged by
        // apply.
        const std::string& v = args[++i];
        // In AppOptions an empty string stands for "not given", so an empty value would silently
        // turn into the default.
        if (v.empty()) return a + " needs a value, got an empty one";
        if (auto err = apply(o, a, v)) return *err;
    }
    // Tested after the loop because --headless may come before or after the flag that depends on
    // it.
    if (o.drawShots && !o.headless)
        return "--draw-screenshots is for --headless runs (a window run always draws)";
    if (!o.soundFile.empty() && !o.headless)
        return "--sound-out is for --headless runs (a window run plays its sound)";
    // Asks which flags were typed rather than comparing values, so the test does not depend on
    // what the defaults are.
    if (seen.count("--frames") && seen.count("--seconds"))
        return "--frames and --seconds cannot both be given";
    // Empty here means --data-dir was not given. The environment is consulted only then, so a run
    // that names its folder needs no HOME for it.
    if (o.dataDir.empty()) {
        auto dir = defaultDataDir(env);
        if (!dir) return "no data folder: give --data-dir, or set XDG_DATA_HOME or HOME";
        o.dataDir = *dir;
    }
    o.controllerMappings = defaultControllerMappings(env);
    return o;
}

// The text is written by hand: the limits and defaults it quotes come from apply and AppOptions,
// and have to be changed together with them.
std::string usageText() {
    return R"(usage: nitroway [options]
A single-player 3D driving-mission game: career missions, free ride and coin hunt in a
town, a harbour, a desert canyon, a mountain pass and on a coast road, with cars to buy
from the garage. It plays in a window; --headless runs it without one, for tests and
scripts.

options:
  --headless                  no window, no audio device; fixed time step, as fast as it can
  --frames N | --seconds S    stop after N frames or S seconds of unscaled time
  --dt SECONDS                unscaled frame time of the headless loop (default 1/60;
                              frames never advance more than 1/3 s)
  --data-dir DIR              persistent data folder (default: $XDG_DATA_HOME/nitroway,
                              else $HOME/.local/share/nitroway)
  --content-dir DIR           the game's content files (levels, vehicles, screens, settings);
                              default: ../share/nitroway beside the executable
  --scene N|NAME              first scene to load, by build index or name (default 0,
                              the splash): Splash, MainMenu, Mission, LapRace, CarMover
  --set KEY=INT               write a saved integer before the first scene loads (repeatable)
  --default KEY=INT           the same, only when that key is not saved yet (repeatable)
  --ads FILE                  the ad networks' stand-in settings (default: ads.json in the
                              content folder; a path with no file: no network fills)
  --remote-settings FILE      the remote settings' defaults (default: remote-settings.json
                              in the content folder)
  --ad-tests                  the splash holds the ad test panels
  --input FILE                scripted input, one event a line:
                                AT key-down KEY | AT key-up KEY | AT tap X Y |
                                AT press NAME | AT axis NAME VALUE
                              AT is <frame>f (the first frame is 1) or <seconds>s of
                              unscaled time; X Y are 1280x720 coordinates from the top left
  --platform android|desktop  which control branch the game takes (default: desktop)
  --screenshot SECONDS:FILE   write a PNG of the frame at that unscaled time (repeatable);
                              a headless run only notes it unless --draw-screenshots
  --draw-screenshots          headless: draw offscreen until the last screenshot is written
                              (exit code 2 at start-up when there is no GL context for it)
  --dump FILE                 at exit, write the running scenes as JSON
  --log FILE                  also write the log there
  --record FILE               write this run's input, with each frame's time, as an input
                              script; replayed with --headless --input FILE it runs the same
  --sound-out FILE            headless: at exit, write what the run sounded like as a WAV
                              file (stereo, 44.1 kHz, heard from the drawing camera)
  --help, --version           this text; the version

files in the data folder:
  prefs.db                    progress and settings (SQLite); delete it to start afresh
  nitroway.log                this run's log; nitroway.log.1 to .4 the four runs before
  screenshots/                screenshots (P in a mission, F12 in free ride), each named
                              with its date and time

files in the config folder ($XDG_CONFIG_HOME/nitroway, else ~/.config/nitroway):
  gamecontrollerdb.txt        game pad mappings in SDL's format, read at start when present

environment:
  XDG_DATA_HOME               the data folder is $XDG_DATA_HOME/nitroway
  XDG_CONFIG_HOME             the config folder is $XDG_CONFIG_HOME/nitroway
  DISPLAY, WAYLAND_DISPLAY    the display the window opens on
  SDL_VIDEODRIVER             set by the caller, SDL's video driver: offscreen draws a window
                              run unseen, kmsdrm uses a console screen

exit status:
  0                           the run ended normally
  1                           the run could not write what was asked (the dump, the log)
  2                           a bad command line or input script, or the game cannot start
                              here (no display that answers, no OpenGL 3.3, no content
                              folder); one line on standard error says why
)";
}

}  // namespace nw::app
