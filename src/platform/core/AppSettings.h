// The application's settings that behaviours read (frame pacing, quality, platform branch,
// data folder) and its request to quit. Plain data; the app fills it in before running.
#pragma once

#include <string>

namespace nw {

struct AppSettings {
    int targetFrameRate = -1;
    int qualityLevel = 1;
    std::string platform = "desktop";  // "android" takes the touch branches
    std::string dataDir;
    std::string contentDir;          // levels, vehicles, screens: set by whoever starts the engine
    std::string adSettingsFile;      // empty: ads.json in the content folder
    std::string remoteSettingsFile;  // empty: remote-settings.json in the content folder
    bool adTests = false;            // the splash holds the ad test panels
    std::string controllerMappingsFile;  // game pad mappings read at start, when the file is there
    bool quitRequested = false;
    // Counts the times the window came back after being minimised or hidden, so the game
    // can greet a returning player with its pause panel, as a phone's game does.
    long windowReturns = 0;
};

}  // namespace nw
