// Component type tests without RTTI on the hot path: every component carries a small
// number for its concrete type, and whether that type is a T is worked out once per
// (T, concrete type) with a cast and remembered. getComponent and the physics callbacks
// ask this every step.
#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"

namespace nw::detail {

// The number of a concrete component type, from 1; the same type always gets the same one.
size_t componentKind(const std::type_info& type);

template <class T>
T* componentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        size_t kind = c ? c->typeKind() : 0;
        if (kind == 0) return dynamic_cast<T*>(c);  // not attached yet
        // Per concrete kind: -1 not yet asked, 0 not a T, 1 a T.
        static std::vector<signed char> isT;
        if (kind >= isT.size()) isT.resize(kind + 1, -1);
        if (isT[kind] < 0) isT[kind] = dynamic_cast<T*>(c) != nullptr;
        if (!isT[kind]) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);  // an interface beside Component
    }
}

}  // namespace nw::detail
