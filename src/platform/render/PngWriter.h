// PNG files from RGBA8 pixels (rows top first).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nw {

// Creates missing parent folders; logs and returns false on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace nw
