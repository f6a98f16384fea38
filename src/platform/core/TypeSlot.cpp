// Hands out the per-type slot numbers.
#include "platform/core/TypeSlot.h"

#include <atomic>

namespace nw::detail {

size_t nextTypeSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

}  // namespace nw::detail
