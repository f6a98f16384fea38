// A digest of the content a mission is driven on (the level and car tables, the race
// circuits and the worlds), so that what was kept from a run on other content can be told
// apart.
#pragma once

#include <cstdint>

namespace scenes {

uint64_t contentDigest();

}  // namespace scenes
