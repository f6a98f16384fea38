// FNV-1a over the level and car tables' bytes and the world files', in name order.
#include "scenes/ContentDigest.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/FileIo.h"
#include "scenes/DataFiles.h"

namespace scenes {

uint64_t contentDigest() {
    uint64_t h = 14695981039346656037ull;
    std::vector<std::string> names{"levels.json", "vehicles.json"};
    std::error_code ec;
    std::vector<std::string> worlds;
    for (const auto& e : std::filesystem::directory_iterator(contentFile("worlds"), ec))
        if (e.path().extension() == ".json")
            worlds.push_back("worlds/" + e.path().filename().string());
    std::sort(worlds.begin(), worlds.end());
    names.insert(names.end(), worlds.begin(), worlds.end());
    for (const std::string& name : names) {
        auto bytes = nw::readBoundedFile(contentFile(name), 16 * 1024 * 1024);
        for (unsigned char c : bytes.value_or(std::string("-")) + '\0') {
            h ^= c;
            h *= 1099511628211ull;
        }
    }
    return h;
}

}  // namespace scenes
