// PNG writing with stb_image_write.
#include "platform/render/PngWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "platform/core/Log.h"

namespace nw {
namespace {

struct PngOut {
    std::FILE* file;
    bool ok;
};

}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::error("screenshot " + path + " not written: no picture");
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Written through our own file so that a short write or a failed close (a full disk)
    // is seen: stb's own file writer does not check them.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        Log::error("screenshot " + path + " could not be written: " + std::strerror(errno));
        return false;
    }
    PngOut out{file, true};
    const int encoded = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* o = static_cast<PngOut*>(context);
            if (o->ok && std::fwrite(data, 1, static_cast<size_t>(size), o->file) !=
                             static_cast<size_t>(size))
                o->ok = false;
        },
        &out, width, height, 4, rgba.data(), width * 4);
    int err = out.ok ? 0 : errno;
    if (std::fclose(file) != 0 && out.ok) {
        out.ok = false;
        err = errno;
    }
    if (!encoded || !out.ok) {
        Log::error("screenshot " + path + " could not be written" +
                   (err ? std::string(": ") + std::strerror(err) : std::string()));
        return false;
    }
    Log::info("screenshot written: " + path);
    return true;
}

}  // namespace nw
