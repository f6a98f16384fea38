// Where the game's content files (levels, vehicles, screens, settings) are read from:
// the folder given on the command line, else share/nitroway beside the executable. A build
// tree is laid out the same way (its share/nitroway links to the source's data/), so the
// binary holds no path of the tree it was built in and an installed game never reads one.
#pragma once

#include <filesystem>
#include <string>

namespace nw::app {

// The installed content folder for an executable at `exe`: <exe dir>/../share/nitroway
// (as the install lays it out; other install folders move it with them).
std::filesystem::path installedContentDir(const std::filesystem::path& exe);

// `given` wins when set (the caller checks it is a folder); then the installed folder if it
// exists; else empty: the game has nothing to build its scenes from and does not start.
std::string resolveContentDir(const std::string& given, const std::filesystem::path& exe);

// This process's executable, empty when the system will not say.
std::filesystem::path executablePath();

}  // namespace nw::app
