// What each of the game's actions is bound to: up to two keys and one pad button each, driving
// actions and menu actions apart (a key may serve one of each: the arrows steer and move the
// menus' focus).
// Binding a key that another action of the same kind holds moves it there; the caller asks
// first. Kept in the store as text, "Throttle=UpArrow,W/PadRightTrigger;Nitro=,LeftShift/PadB;..."
// (an empty slot is empty text, the pad button after the slash; with no slash the pad button
// is the default's); bad text reads as the defaults, with the reason.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Keys.h"

namespace nw {

enum class Action : int {
    Throttle,
    Brake,
    Left,
    Right,
    Handbrake,
    Nitro,
    Camera,
    Reset,
    Pause,
    Screenshot,
    SlowMotion,
    MenuUp,
    MenuDown,
    MenuLeft,
    MenuRight,
    MenuConfirm,
    MenuBack,
    Count
};

inline constexpr int kActionCount = static_cast<int>(Action::Count);
inline constexpr int kKeysPerAction = 2;
// bind()'s slot for the pad button.
inline constexpr int kPadSlot = kKeysPerAction;

// "Throttle", "MenuBack"...: as the stored text and the Controls panel name them.
const char* actionName(Action a);
std::optional<Action> actionFromName(std::string_view name);
// Driving actions and menu actions keep their keys apart only from their own kind.
bool isMenuAction(Action a);

// The analog controls, each driven by one of the pad's axes (or none): steering by a stick's
// sideways lean, throttle and brake by a trigger's pull.
enum class DriveAxis : int { Steer, Throttle, Brake, Count };
inline constexpr int kDriveAxisCount = static_cast<int>(DriveAxis::Count);
// "SteerAxis", "ThrottleAxis", "BrakeAxis".
const char* driveAxisName(DriveAxis a);
// The pad axes each may take, as the input names them; "" is none.
const std::vector<std::string>& driveAxisChoices(DriveAxis a);

class Bindings {
public:
    // The defaults: the keys the game has always had.
    Bindings();
    static const Bindings& defaults();

    // The keys bound to `a` (Key::None where a slot is empty), and its pad button.
    std::array<Key, kKeysPerAction> keys(Action a) const {
        const auto& s = slots_[static_cast<size_t>(a)];
        return {s[0], s[1]};
    }
    Key pad(Action a) const { return slots_[static_cast<size_t>(a)][kPadSlot]; }
    // Both keys and the pad button.
    const std::array<Key, kKeysPerAction + 1>& all(Action a) const {
        return slots_[static_cast<size_t>(a)];
    }
    bool bound(Action a, Key k) const;
    // The action of `a`'s kind other than `a` that holds `k`, if any: what binding `k` to `a`
    // would take it from.
    std::optional<Action> holder(Action a, Key k) const;
    // Binds `k` in `slot` of `a` (0 or 1, a key; kPadSlot, a pad button), taking it from the
    // other action of that kind holding it; Key::None clears the slot. A key in the pad's
    // slot or a pad button in a key's is refused.
    void bind(Action a, int slot, Key k);

    // The pad axis (its input name, "" for none) that drives `a`.
    const std::string& axis(DriveAxis a) const { return axes_[static_cast<size_t>(a)]; }
    // The next of `a`'s choices, round to the first.
    void nextAxis(DriveAxis a);

    std::string text() const;
    // Stored text back to bindings; nothing, and `why`, when it cannot be read whole.
    // Actions it does not name keep their defaults.
    static std::optional<Bindings> fromText(std::string_view text, std::string* why = nullptr);

    bool operator==(const Bindings&) const = default;

private:
    std::array<std::array<Key, kKeysPerAction + 1>, kActionCount> slots_{};
    std::array<std::string, kDriveAxisCount> axes_;
};

}  // namespace nw
