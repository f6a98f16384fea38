// The game's command line: what a run should do, parsed from argv without side effects so
// every accepted and rejected form can be checked in a table.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/backend/RunLoop.h"

namespace nw::app {

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool drawShots = false;  // headless: draw offscreen so screenshots are written
    long frames = -1;        // -1: no frame limit
    double seconds = -1;     // -1: no time limit (unscaled seconds)
    float dt = 1.0f / 60.0f;
    std::string dataDir;         // always set after a successful parse
    std::string contentDir;      // empty: share/nitroway beside the executable
    std::string adSettings;      // empty: ads.json in the content folder
    std::string remoteSettings;  // empty: remote-settings.json in the content folder
    bool adTests = false;
    int scene = 0;
    std::vector<std::pair<std::string, int>> sets;      // in command-line order
    std::vector<std::pair<std::string, int>> defaults;  // written only where none is saved
    std::string inputFile;
    std::string platform = "desktop";
    std::vector<ScreenshotAt> screenshots;
    std::string dumpFile;
    std::string logFile;
    std::string recordFile;
    std::string soundFile;  // headless: the run's sound, mixed frame by frame, as a WAV file
    // A game pad mappings file (SDL's gamecontrollerdb.txt format) in the config folder,
    // read when it is there: $XDG_CONFIG_HOME/nitroway, else ~/.config/nitroway.
    std::string controllerMappings;
};

// Reads an environment variable; empty optional when unset.
using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;

// The process environment.
std::optional<std::string> processEnv(const std::string& name);

// `args` excludes the program name. The error is one line for standard error.
// --help and --version end parsing where they appear.
std::variant<AppOptions, std::string> parseCommandLine(const std::vector<std::string>& args,
                                                       const EnvLookup& env);

std::string usageText();

}  // namespace nw::app
