// The game's sounds, synthesised at first use and shared by name: "click", "bip" (the
// countdown's numbers), "beep" (its go), "coin", "crash", "knock" (a light impact),
// "engine" (a loop; pitch follows the car), "nitro" (a pickup's whoosh), "nitroRoar" (a
// loop, while a boost burns), "siren" (a loop), "music" (a short loop). Unknown names give
// null.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace nw {

AudioClipPtr synthClip(const std::string& name);
const std::vector<std::string>& synthClipNames();

// The countdown bip's tone, for code that checks what it hears.
inline constexpr float kBipHz = 880;
inline constexpr float kBipSeconds = 0.15f;

}  // namespace nw
