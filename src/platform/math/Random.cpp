// One generator seeded from the system, used on the main thread.
#include "platform/math/Random.h"

#include <random>

namespace nw {

int randomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    static std::mt19937 gen{std::random_device{}()};
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen);
}

}  // namespace nw
