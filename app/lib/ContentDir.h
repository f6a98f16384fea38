// Where the game's content files (levels, vehicles, screens, settings) are read from:
// the folder given on the command line, else the installed share/nitroway beside the
// executable, else the source tree's data/ this build was made from.
#pragma once

#include <filesystem>
#include <string>

namespace nw::app {

// The installed content folder for an executable at `exe`: <exe dir>/../share/nitroway
// (as the install lays it out; other install folders move it with them).
std::filesystem::path installedContentDir(const std::filesystem::path& exe);

// `given` wins when set (the caller checks it is a folder); then the installed folder if it
// exists; then `buildTree` if it exists; else empty, and the game runs on built-in defaults.
std::string resolveContentDir(const std::string& given, const std::filesystem::path& exe,
                              const std::filesystem::path& buildTree);

// This process's executable, empty when the system will not say.
std::filesystem::path executablePath();

// The data/ folder of the source tree this build was made from.
std::filesystem::path buildTreeContentDir();

}  // namespace nw::app
