// FNV-1a over the level and car tables' bytes, the race circuits' and the world files',
// each folder in name order.
#include "scenes/ContentDigest.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/FileIo.h"
#include "scenes/DataFiles.h"

namespace scenes {

uint64_t contentDigest() {
    std::vector<std::string> names{"levels.json", "vehicles.json"};
    for (const char* folder : {"circuits", "worlds"}) {
        std::vector<std::string> files;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(contentFile(folder), ec))
            if (e.path().extension() == ".json")
                files.push_back(std::string(folder) + "/" + e.path().filename().string());
        std::sort(files.begin(), files.end());
        names.insert(names.end(), files.begin(), files.end());
    }
    uint64_t h = 14695981039346656037ull;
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
