// Addresses the main menu opens. They are settings of the build, kept here as defaults
// until the build passes its own.
#pragma once

namespace game::links {

// The store's page of the publisher's other games (MoreGame).
inline constexpr const char* MoreGames = "https://play.google.com/store/apps/dev?id=nitroway";
// The publisher's privacy-policy page (privacypolicybtn).
inline constexpr const char* PrivacyPolicy = "https://nitroway.example/privacy";
// The store page of an app, followed by its identifier (RateUs).
inline constexpr const char* StoreDetails = "market://details?id=";

}  // namespace game::links
