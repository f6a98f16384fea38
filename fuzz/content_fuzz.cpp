// Fuzzes the content readers: the input is written as levels.json and vehicles.json, read
// back, and every value that reaches the game must be finite and within its range.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scenes/DataFiles.h"

namespace {

bool finite(nw::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Traps instead of using assert, so a failed check still stops the process in a build with NDEBUG
// defined.
void require(bool ok) {
    if (!ok) __builtin_trap();
}

// The process id in the name keeps fuzzers running side by side from overwriting each other's
// files. The folder is made on the first call, and later calls return the same path.
const std::filesystem::path& folder() {
    static const std::filesystem::path f = [] {
        auto p = std::filesystem::temp_directory_path() /
                 ("nw-content-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept for all later ones, so each run costs only the file writes
    // and reads.
    static nw::Engine* engine = [] {
        nw::Log::setEcho(false);
        auto* e = new nw::Engine;
        e->contentDir = folder().string();
        return e;
    }();
    (void)engine;
    // Drops the lines of earlier inputs, so the scan at the end judges this input alone.
    nw::Log::clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Each stream is a temporary that closes at the end of its statement, so the text is on file
    // before the loaders run. Truncating removes the tail of a longer earlier input.
    std::ofstream(folder() / "levels.json", std::ios::binary | std::ios::trunc) << text;
    std::ofstream(folder() / "vehicles.json", std::ios::binary | std::ios::trunc) << text;

    const auto levels = scenes::loadLevels();
    // Every index the rules address, and no more than the file may ask for.
    require(levels.size() > static_cast<size_t>(scenes::kOpenModeLevel) && levels.size() <= 1000);
    for (const auto& l : levels) {
        // Infinity would pass the comparison with zero, hence the separate finite test.
        require(std::isfinite(l.time) && l.time > 0);
        require(l.reward >= 0 && finite(l.start) && std::isfinite(l.startYaw));
        require(std::fabs(l.start.x) <= 1000 && std::fabs(l.start.z) <= 1000);
        for (const auto& item : l.content.items) {
            require(finite(item.at) && std::isfinite(item.yaw));
            require(item.length > 0 && item.length <= 1000 && std::fabs(item.at.z) <= 2000);
        }
    }
    for (const char* mode : {"freeRide", "coinHunt"})
        for (const auto& item : scenes::loadModeContent(mode).items)
            require(finite(item.at) && item.length > 0 && item.length <= 1000);
    const auto vehicles = scenes::loadVehicles();
    // Holds for empty or malformed text too, so the loader must still give at least one vehicle.
    require(!vehicles.empty() && vehicles.size() <= 100);
    for (const auto& v : vehicles) {
        // NaN fails every comparison and the upper bounds shut out infinity, so these need no
        // finite test.
        require(v.mass > 0 && v.mass <= 50000 && v.engineTorque >= 0 && v.engineTorque <= 10000);
        require(v.maxspeed > 0 && v.maxspeed <= 500 && v.price >= 0);
        require(v.length > 0 && v.width > 0 && v.height > 0 && std::isfinite(v.maxEngineRPM));
    }
    // Every line logged is one line.
    for (const auto& line : nw::Log::lines())
        require(line.formatted.find('\n') == std::string::npos);
    return 0;
}
