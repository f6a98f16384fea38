// Decoding pictures from their file bytes (PNG) into RGBA8, with a bound on their
// size so a hostile file cannot claim gigabytes of pixels or of inflated data.
#pragma once

#include <string>
#include <string_view>

#include "platform/render/ProceduralTextures.h"

namespace nw {

inline constexpr int kMaxPictureSide = 4096;

// False, with the reason in `error`, when the bytes are not a picture it can read or the
// picture is wider or taller than `maxSide`.
bool decodePicture(std::string_view bytes, Picture& out, std::string& error,
                   int maxSide = kMaxPictureSide);

}  // namespace nw
