// The replaced global allocation functions: they count only while a counter is armed.
#include "effects/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> armed{false};
std::atomic<size_t> count{0};

void* allocate(std::size_t n) {
    if (armed.load(std::memory_order_relaxed)) count.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken here for a full heap, so a request for no
    // bytes asks for one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
    return allocate(n);
}
void* operator new[](std::size_t n) {
    return allocate(n);
}
void operator delete(void* p) noexcept {
    // Memory from allocate comes from malloc, so each delete form must hand it to free.
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace nw::test {

AllocationCount::AllocationCount() {
    // Zeroed before arming, so the count starts clean. Both variables are shared by every counter,
    // so keep only one alive at a time.
    count = 0;
    armed = true;
}
AllocationCount::~AllocationCount() {
    armed = false;
}
size_t AllocationCount::allocations() const {
    return count.load();
}

}  // namespace nw::test
