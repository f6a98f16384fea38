// Screen captures to PNG files: the renderer writes them at the end of the frame; with
// no renderer (headless) the request is logged and skipped.
#pragma once

#include <string>

namespace nw::ScreenCapture {

// `path` relative to the data folder, in it or in a folder it already has; an absolute name
// or one that climbs out is logged and not written. superSize multiplies the resolution.
void captureScreenshot(const std::string& path, int superSize = 1);

// A player's screenshot: "screenshots/<name>-<date>-<time>.png" in the data folder (the
// folder made when missing), never over an earlier one ("-2", "-3", ... within a second).
// Returns the name asked for, relative to the data folder; empty when none could be made.
std::string captureToScreenshots(const std::string& name, int superSize = 1);
// That name for a moment given as "YYYYMMDD-HHMMSS", before the check for an earlier file.
std::string screenshotName(const std::string& name, const std::string& stamp, int copy);

}  // namespace nw::ScreenCapture
