// The interface font in the browser: the page has no fontconfig, so the font is a file packed
// with the content (fonts/ in the content folder).
#include "platform/text/FontFile.h"

#include <filesystem>

namespace nw {

std::string interfaceFontFile() {
    const char* packed = "/content/fonts/DejaVuSans.ttf";
    std::error_code ec;
    return std::filesystem::is_regular_file(packed, ec) ? packed : std::string();
}

}  // namespace nw
