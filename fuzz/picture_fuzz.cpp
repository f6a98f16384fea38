// Fuzzes the picture decoder with PNG and other bytes: any input is refused with a reason or
// gives a picture within the side bound whose pixels are all there, in bounded time and
// memory (a small file whose data inflates to gigabytes is refused before inflating).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/PictureDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kMaxSide = 2048;
    nw::Picture p;
    std::string why;
    const bool ok = nw::decodePicture(std::string_view(reinterpret_cast<const char*>(data), size),
                                      p, why, kMaxSide);
    if (ok) {
        if (p.width < 1 || p.height < 1 || p.width > kMaxSide || p.height > kMaxSide)
            __builtin_trap();
        if (p.rgba.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4)
            __builtin_trap();
    } else if (why.empty() || !p.rgba.empty()) {
        __builtin_trap();
    }
    return 0;
}
