// A small dense number per type, for tables looked up by type without RTTI: the systems'
// look-up cache and the service slots.
#pragma once

#include <cstddef>

namespace nw::detail {

size_t nextTypeSlot();

template <class T>
size_t typeSlot() {
    static const size_t slot = nextTypeSlot();
    return slot;
}

}  // namespace nw::detail
