// The engine-facing face of a renderer: what the rest of the engine may ask of it.
#pragma once

#include <string>

#include "platform/core/EngineSystem.h"

namespace nw {

class RenderSystem : public EngineSystem {
public:
    // Write a PNG of the next drawn frame at `superSize` times the resolution.
    virtual void requestScreenshot(const std::string& path, int superSize) = 0;
};

}  // namespace nw
