// Counts heap allocations made while a counter is armed, through the executable's
// replaced global operator new (see AllocationCounter.cpp).
#pragma once

#include <cstddef>

namespace nw::test {

struct AllocationCount {
    AllocationCount();
    ~AllocationCount();
    size_t allocations() const;
};

}  // namespace nw::test
