// Addresses the main menu opens: settings of the build (NW_MORE_GAMES_URL, NW_PRIVACY_URL
// in CMake's cache); the game's own files are the only ones that include this.
#pragma once

namespace game::links {

// The store's page of the publisher's other games (MoreGame).
inline constexpr const char* MoreGames = NW_MORE_GAMES_URL;
// The publisher's privacy-policy page (privacypolicybtn).
inline constexpr const char* PrivacyPolicy = NW_PRIVACY_URL;
// The store page of an app, followed by its identifier (RateUs).
inline constexpr const char* StoreDetails = "market://details?id=";

}  // namespace game::links
