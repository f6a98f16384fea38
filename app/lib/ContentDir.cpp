// Finding the content folder, so an installed game runs from any working folder.
#include "ContentDir.h"

namespace nw::app {

std::filesystem::path installedContentDir(const std::filesystem::path& exe) {
    if (exe.empty()) return {};
    // The path is tidied as text, without asking the disk: with ../share/nitroway as the relative
    // part, /opt/bin/nitroway gives /opt/share/nitroway.
    return (exe.parent_path() / NW_INSTALLED_CONTENT_DIR).lexically_normal();
}

std::string resolveContentDir(const std::string& given, const std::filesystem::path& exe) {
    if (!given.empty()) return given;
    std::error_code ec;
    if (auto installed = installedContentDir(exe);
        !installed.empty() && std::filesystem::is_directory(installed, ec))
        return installed.string();
    return {};
}

std::filesystem::path executablePath() {
    std::error_code ec;
    // The kernel's link to the running program, independent of the working folder. The error code
    // keeps a failed read from throwing.
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : p;
}

}  // namespace nw::app
