// PNG writing with stb_image_write.
#include "platform/render/PngWriter.h"

#include <filesystem>
#include <string>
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
#include "platform/system/FileIo.h"

namespace nw {

// Checks the pixels, makes the parent folder, encodes the PNG and passes it to writeWholeFile(),
// logging the outcome either way.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The cast comes first so that the product is computed in size_t and not in int. A longer
    // buffer passes, and its extra bytes are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::error("screenshot " + path + " not written: no picture");
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // Taking ec keeps a failure here from throwing. A bare file name has an empty parent and needs
    // no folder.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Encoded in memory, then written whole: a full disk leaves no half picture, and a link
    // in the file's place is replaced, not followed.
    std::string bytes;
    const int encoded = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // The encoder may deliver its output in several pieces, so each is appended.
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<size_t>(size));
        },
        &bytes, width, height, 4, rgba.data(), width * 4);
    // This text stands when encoding fails, because writeWholeFile() is then not called and cannot
    // replace it.
    std::string why = "the picture could not be encoded";
    if (!encoded || !writeWholeFile(path, bytes, &why)) {
        Log::error("screenshot " + path + " could not be written: " + why);
        return false;
    }
    Log::info("screenshot written: " + path);
    return true;
}

}  // namespace nw
