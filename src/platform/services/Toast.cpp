// The latest toast and when it was shown.
#include "platform/services/Toast.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace nw {

namespace {
// Keeps only the latest toast with the engine time it was shown; a newer one replaces it at once.
struct Shown {
    std::string text;
    double at = -1;
};
Shown& latest() {
    static Shown s;
    return s;
}
double now() {
    return Engine::hasCurrent() ? Engine::current().unscaledTime() : 0;
}
}  // namespace

void showToast(const std::string& text) {
    Log::info("toast: " + text);
    latest() = {text, now()};
}

std::string currentToast() {
    const Shown& s = latest();
    // Shown at 10.0, a toast is due until just before 12.0; a clock behind `at` hides it.
    if (s.at < 0 || now() < s.at || now() - s.at >= kToastSeconds) return "";
    return s.text;
}

}  // namespace nw
