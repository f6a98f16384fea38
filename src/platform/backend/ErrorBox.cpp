// The error box, through SDL's own message box (which needs no video set-up).
#include "platform/backend/ErrorBox.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace nw {
namespace {
bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

bool desktopSession() {
    if (const char* drv = std::getenv("SDL_VIDEODRIVER")) {
        std::string_view d = drv;
        if (d == "offscreen" || d == "dummy") return false;
    }
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

bool showErrorBox(const std::string& text) {
    if (!desktopSession()) return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "nitroway", text.c_str(), nullptr) == 0;
}

}  // namespace nw
