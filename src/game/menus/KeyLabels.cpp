// The names a player reads for actions and keys.
#include "game/menus/KeyLabels.h"

#include <array>

namespace game {

// Turns actions, keys and pad axes into the short texts that players read. Actions come from a
// table indexed by their number, keys from a switch with fallbacks, and axes from the name stored
// in the bindings. boundKeyLabel builds on keyLabel, so prompts and the Controls panel name a key
// alike.
std::string actionLabel(nw::Action a) {
    // The order must match nw::Action. Too many labels fail to compile, but too few leave null
    // entries, which must not reach the std::string result.
    static constexpr std::array<const char*, nw::kActionCount> kLabels = {
        "Throttle",  "Brake",     "Steer left", "Steer right",  "Handbrake",   "Nitro",
        "Camera",    "Reset",     "Pause",      "Screenshot",   "Slow motion", "Menu up",
        "Menu down", "Menu left", "Menu right", "Menu confirm", "Menu back"};
    const int i = static_cast<int>(a);
    return i >= 0 && i < nw::kActionCount ? kLabels[static_cast<size_t>(i)] : "";
}

std::string keyLabel(nw::Key k) {
    // Lists the keys whose shown name is chosen here; the rest fall through to the digit rule or
    // the platform's own name.
    switch (k) {
        case nw::Key::None:
            return "-";
        case nw::Key::UpArrow:
            return "Up";
        case nw::Key::DownArrow:
            return "Down";
        case nw::Key::LeftArrow:
            return "Left";
        case nw::Key::RightArrow:
            return "Right";
        case nw::Key::Return:
            return "Enter";
        case nw::Key::Escape:
            return "Esc";
        case nw::Key::LeftShift:
            return "Left Shift";
        case nw::Key::RightShift:
            return "Right Shift";
        case nw::Key::LeftControl:
            return "Left Ctrl";
        case nw::Key::RightControl:
            return "Right Ctrl";
        case nw::Key::LeftAlt:
            return "Left Alt";
        case nw::Key::RightAlt:
            return "Right Alt";
        case nw::Key::PadA:
            return "Pad A";
        case nw::Key::PadB:
            return "Pad B";
        case nw::Key::PadX:
            return "Pad X";
        case nw::Key::PadY:
            return "Pad Y";
        case nw::Key::PadLeftShoulder:
            return "Left bumper";
        case nw::Key::PadRightShoulder:
            return "Right bumper";
        case nw::Key::PadStart:
            return "Start";
        case nw::Key::PadBack:
            return "Back";
        case nw::Key::PadUp:
            return "D-pad up";
        case nw::Key::PadDown:
            return "D-pad down";
        case nw::Key::PadLeft:
            return "D-pad left";
        case nw::Key::PadRight:
            return "D-pad right";
        case nw::Key::PadLeftTrigger:
            return "Left trigger";
        case nw::Key::PadRightTrigger:
            return "Right trigger";
        default:
            break;
    }
    // Relies on the digit keys being consecutive in the enum: Alpha7 minus Alpha0 is 7, shown as
    // "7".
    if (k >= nw::Key::Alpha0 && k <= nw::Key::Alpha9)
        return std::to_string(static_cast<int>(k) - static_cast<int>(nw::Key::Alpha0));
    return nw::keyName(k);
}

std::string axisLabel(nw::DriveAxis a, const nw::Bindings& b) {
    const std::string& axis = b.axis(a);
    // Whatever is neither Steer nor Throttle is labelled Brake, so a new drive axis needs its own
    // case here.
    const char* what = a == nw::DriveAxis::Steer      ? "Steer: "
                       : a == nw::DriveAxis::Throttle ? "Throttle: "
                                                      : "Brake: ";
    // Matches the axis by its stored name; an empty or unlisted name reads "none", as in "Brake:
    // none".
    const char* shown = axis == "PadLeftX"          ? "Left stick"
                        : axis == "PadRightX"       ? "Right stick"
                        : axis == "PadLeftTrigger"  ? "Left trigger"
                        : axis == "PadRightTrigger" ? "Right trigger"
                                                    : "none";
    return std::string(what) + shown;
}

std::string boundKeyLabel(const nw::Bindings& b, nw::Action a) {
    // Empty slots are skipped, so an action whose first slot is unset is named by its next bound
    // key; with none bound the result is "-".
    for (nw::Key k : b.keys(a))
        if (k != nw::Key::None) return keyLabel(k);
    return keyLabel(nw::Key::None);
}

}  // namespace game
