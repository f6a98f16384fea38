// Screen capture requests go to the renderer system if one runs.
#include "platform/render/ScreenCapture.h"

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

namespace nw::ScreenCapture {

void captureScreenshot(const std::string& path, int superSize) {
    auto* r = Engine::current().system<RenderSystem>();
    if (!r) {
        Log::info("no renderer: screenshot " + path + " not written");
        return;
    }
    // Relative names land in the data folder, as the game's screenshot keys expect.
    std::filesystem::path p(path);
    const std::string& dir = Engine::current().dataDir;
    if (p.is_relative() && !dir.empty()) p = std::filesystem::path(dir) / p;
    r->requestScreenshot(p.string(), superSize);
}

}  // namespace nw::ScreenCapture
