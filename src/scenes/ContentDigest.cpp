// FNV-1a over the level and car tables' bytes.
#include "scenes/ContentDigest.h"

#include <string>

#include "platform/system/FileIo.h"
#include "scenes/DataFiles.h"

namespace scenes {

uint64_t contentDigest() {
    uint64_t h = 14695981039346656037ull;
    for (const char* name : {"levels.json", "vehicles.json"}) {
        auto bytes = nw::readBoundedFile(contentFile(name), 16 * 1024 * 1024);
        for (unsigned char c : bytes.value_or(std::string("-")) + '\0') {
            h ^= c;
            h *= 1099511628211ull;
        }
    }
    return h;
}

}  // namespace scenes
