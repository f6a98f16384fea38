// Toasts: a short message shown over the game for two seconds on the desktop, and a log
// line ("toast: <text>") everywhere.
#pragma once

#include <string>

namespace nw {

inline constexpr float kToastSeconds = 2;

void showToast(const std::string& text);
// The toast to draw now (empty when none is due), by the running engine's real clock.
std::string currentToast();

}  // namespace nw
