// The saved keys: names exactly as stored, and their composed forms.
#pragma once

#include <string>

namespace game::keys {

// Gives saved values their names, as constants for single entries and small functions for numbered
// ones. Readers and writers must agree on the exact text: a changed spelling points to a different
// entry, and what was saved under the old one is no longer found.
inline constexpr const char* Coins = "Coins";
// 1 is free ride; 2 together with `CoinsMode` 1 is a coin hunt.
inline constexpr const char* Mode = "Mode";
inline constexpr const char* CoinsMode = "CoinsMode";
inline constexpr const char* LevelNo = "LevelNo";
inline constexpr const char* CurrentVehicle = "CurrentVehicle";
inline constexpr const char* Sound = "Sound";
// `SoundManager::PlayMusic` mutes the music on 0 and lets it be heard on any other number.
inline constexpr const char* MUSIC = "MUSIC";
inline constexpr const char* QualityLevel = "QualityLevel";
// Traffic on the roads where the world has it: 1 (or unset) on, 0 off.
inline constexpr const char* Traffic = "Traffic";
// A value, not a key, unlike its neighbours.
inline constexpr int QualityLevelDefault = 1;
inline constexpr const char* Sceneno = "Sceneno";
inline constexpr const char* doublereward = "doublereward";
inline constexpr const char* WatchADtoContiou = "WatchADtoContiou";
inline constexpr const char* watchad = "watchad";
inline constexpr const char* watchadvehicle = "watchadvehicle";
inline constexpr const char* carselectionpanel = "carselectionpanel";
inline constexpr const char* watchadcount = "watchadcount";
inline constexpr const char* Video2Count = "Video2Count";
inline constexpr const char* Video3Count = "Video3Count";
inline constexpr const char* PRIVACYPOLICEY = "PRIVACYPOLICEY";
// The stored text has a space in it, so it cannot be derived from the constant's name.
inline constexpr const char* RateUS = "Rate US";
inline constexpr const char* RATEUSCONTER = "RATEUSCONTER";
inline constexpr const char* GameTime = "GameTime";
inline constexpr const char* GameEarnings = "GameEarnings";
inline constexpr const char* SelectedMode = "SelectedMode";
inline constexpr const char* gameplay = "gameplay";
inline constexpr const char* Reset = "Reset";
inline constexpr const char* AdsShow = "AdsShow";
inline constexpr const char* a = "a";
inline constexpr const char* AlreadyRated = "AlreadyRated";
inline constexpr const char* coincollected = "coincollected";
inline constexpr const char* CanshowCustomPopup = "CanshowCustomPopup";
inline constexpr const char* CanRate = "CanRate";

// `modeLevelsUnlocked(2)` gives "Mode2LevelsUnlocked". The number is used as passed, with no range
// check, here and in the functions below.
inline std::string modeLevelsUnlocked(int m) {
    return "Mode" + std::to_string(m) + "LevelsUnlocked";
}
inline std::string vehicle(int n) {
    return "Vehicle" + std::to_string(n);
}
// Availability and claim are separate entries: number 3 uses "Achievement3Available" and
// "Achievement3Claimed".
inline std::string achievementAvailable(int n) {
    return "Achievement" + std::to_string(n) + "Available";
}
inline std::string achievementClaimed(int n) {
    return "Achievement" + std::to_string(n) + "Claimed";
}
// Index 1 gives "Game1Url" here and "Image1Url" from `imageUrl`.
inline std::string gameUrl(int i) {
    return "Game" + std::to_string(i) + "Url";
}
inline std::string imageUrl(int i) {
    return "Image" + std::to_string(i) + "Url";
}

// The build scenes.
inline constexpr int SplashScene = 0;
// These numbers must match the scene order in the build.
inline constexpr int MainMenuScene = 1;
inline constexpr int MissionScene = 2;

}  // namespace game::keys
