// Key codes of the keyboard and mouse buttons, with their names as scripts write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nw {

enum class Key : int {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2,
    // A game pad's buttons, its d-pad and its stick pushed past half way (as the d-pad), and
    // its triggers pulled past half way.
    PadA,
    PadB,
    PadX,
    PadY,
    PadLeftShoulder,
    PadRightShoulder,
    PadStart,
    PadBack,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    PadLeftTrigger,
    PadRightTrigger,
    Count
};

inline constexpr bool isPadKey(Key k) {
    return k >= Key::PadA && k < Key::Count;
}

// "A", "UpArrow", "Space", "Alpha1", "Mouse0"...; case-insensitive; also "up", "left"...
std::optional<Key> keyFromName(std::string_view name);
std::string keyName(Key k);

}  // namespace nw
