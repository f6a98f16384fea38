// Which per-frame hooks a behaviour type overrides, worked out when it is added to an
// object, so that each frame walk visits only the behaviours that do something there.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/core/Component.h"

namespace nw {

enum class FrameHook : uint8_t { FixedUpdate = 0, Update = 1, LateUpdate = 2 };
inline constexpr int kFrameHookCount = 3;
inline constexpr uint8_t kAllFrameHooks = (1u << kFrameHookCount) - 1;

constexpr uint8_t frameHookBit(FrameHook h) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(h));
}

// A hook counts as kept from Behaviour only when T's name for it is visibly Behaviour's
// own; an override out of reach (private) or an overload set counts as overridden.
template <class T>
constexpr bool overridesFixedUpdate() {
    if constexpr (requires { &T::fixedUpdate; })
        return !std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>;
    else
        return true;
}
template <class T>
constexpr bool overridesUpdate() {
    if constexpr (requires { &T::update; })
        return !std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
    else
        return true;
}
template <class T>
constexpr bool overridesLateUpdate() {
    if constexpr (requires { &T::lateUpdate; })
        return !std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>;
    else
        return true;
}

template <class T>
constexpr uint8_t frameHooksOf() {
    return static_cast<uint8_t>(
        (overridesFixedUpdate<T>() ? frameHookBit(FrameHook::FixedUpdate) : 0) |
        (overridesUpdate<T>() ? frameHookBit(FrameHook::Update) : 0) |
        (overridesLateUpdate<T>() ? frameHookBit(FrameHook::LateUpdate) : 0));
}

}  // namespace nw
