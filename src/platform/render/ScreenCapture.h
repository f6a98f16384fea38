// Screen captures to PNG files: the renderer writes them at the end of the frame; with
// no renderer (headless) the request is logged and skipped.
#pragma once

#include <string>

namespace nw::ScreenCapture {

// `path` relative to the data folder, in it or in a folder it already has; an absolute name
// or one that climbs out is logged and not written. superSize multiplies the resolution.
void captureScreenshot(const std::string& path, int superSize = 1);

}  // namespace nw::ScreenCapture
