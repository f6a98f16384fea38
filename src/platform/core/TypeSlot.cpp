// Hands out the per-type slot numbers and the component kinds.
#include "platform/core/TypeSlot.h"

#include <atomic>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/core/ComponentKind.h"

namespace nw::detail {

size_t nextTypeSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

size_t componentKind(const std::type_info& type) {
    static std::mutex lock;
    static std::unordered_map<std::type_index, size_t> kinds;
    std::lock_guard<std::mutex> hold(lock);
    return kinds.emplace(type, kinds.size() + 1).first->second;
}

}  // namespace nw::detail
