// UTF-8 to code points, for the text drawers: invalid bytes read as '?' so a damaged label
// still draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nw {

std::vector<uint32_t> decodeUtf8(const std::string& s);

}  // namespace nw
