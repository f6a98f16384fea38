// Random integers for game choices that need no fixed sequence.
#pragma once

namespace nw {

// Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
int randomRange(int minInclusive, int maxExclusive);

}  // namespace nw
