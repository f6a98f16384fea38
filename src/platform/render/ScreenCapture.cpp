// Screen capture requests go to the renderer system if one runs.
#include "platform/render/ScreenCapture.h"

#include <ctime>
#include <filesystem>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

namespace nw::ScreenCapture {

namespace {

// The names asked for within the current second: a file is only written at the end of its
// frame, so an earlier request may not be on the disk yet.
struct Asked {
    std::string stamp;
    std::set<std::string> names;
};
Asked& asked() {
    static Asked a;
    return a;
}

// The name comes from scene data: it stays a relative path inside the data folder and lands
// in a folder that is already there and resolves to a place inside it, so a scene can
// neither write elsewhere nor make folders.
bool insideDataFolder(const std::filesystem::path& name, const std::string& dataDir) {
    if (name.empty() || name.is_absolute() || name.has_root_name()) return false;
    for (const auto& part : name.lexically_normal())
        if (part == "..") return false;
    // The data folder itself is made when missing; a folder inside it only by the player.
    const std::filesystem::path sub = name.lexically_normal().parent_path();
    if (sub.empty()) return true;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(dataDir) / sub;
    if (!std::filesystem::is_directory(folder, ec)) return false;
    // A folder in it may be a link to anywhere: its resolved place must still be inside.
    const auto real = std::filesystem::canonical(folder, ec);
    if (ec) return false;
    const auto root = std::filesystem::canonical(dataDir.empty() ? "." : dataDir, ec);
    if (ec) return false;
    const auto rel = real.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

void captureScreenshot(const std::string& path, int superSize) {
    const std::string& dir = Engine::current().dataDir;
    std::filesystem::path p(path);
    if (!insideDataFolder(p, dir)) {
        Log::error("screenshot " + path +
                   " not written: the name must be a file in the data folder or a folder in it");
        return;
    }
    auto* r = Engine::current().system<RenderSystem>();
    if (!r) {
        Log::info("no renderer: screenshot " + path + " not written");
        return;
    }
    // Names land in the data folder, as the game's screenshot keys expect.
    if (!dir.empty()) p = std::filesystem::path(dir) / p;
    r->requestScreenshot(p.string(), superSize);
}

std::string screenshotName(const std::string& name, const std::string& stamp, int copy) {
    std::string file = "screenshots/" + name + "-" + stamp;
    if (copy > 1) file += "-" + std::to_string(copy);
    return file + ".png";
}

std::string captureToScreenshots(const std::string& name, int superSize) {
    const std::string& dir = Engine::current().dataDir;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(dir) / "screenshots";
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::error("screenshot not written: no screenshots folder in the data folder");
        return "";
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    Asked& a = asked();
    if (a.stamp != stamp) a = {stamp, {}};
    for (int copy = 1; copy < 1000; ++copy) {
        const std::string file = screenshotName(name, stamp, copy);
        if (a.names.count(file) || std::filesystem::exists(std::filesystem::path(dir) / file, ec))
            continue;
        a.names.insert(file);
        captureScreenshot(file, superSize);
        return file;
    }
    Log::error("screenshot not written: a thousand already this second");
    return "";
}

}  // namespace nw::ScreenCapture
