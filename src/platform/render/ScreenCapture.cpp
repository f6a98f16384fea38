// Screen capture requests go to the renderer system if one runs.
#include "platform/render/ScreenCapture.h"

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
    r->requestScreenshot(path, superSize);
}

}  // namespace nw::ScreenCapture
