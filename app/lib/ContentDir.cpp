// Finding the content folder, so an installed game runs from any working folder.
#include "ContentDir.h"

namespace nw::app {
namespace {

bool isFolder(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

}  // namespace

std::filesystem::path installedContentDir(const std::filesystem::path& exe) {
    if (exe.empty()) return {};
    return (exe.parent_path() / NW_INSTALLED_CONTENT_DIR).lexically_normal();
}

std::string resolveContentDir(const std::string& given, const std::filesystem::path& exe,
                              const std::filesystem::path& buildTree) {
    if (!given.empty()) return given;
    if (auto installed = installedContentDir(exe); isFolder(installed)) return installed.string();
    if (isFolder(buildTree)) return buildTree.string();
    return {};
}

std::filesystem::path executablePath() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : p;
}

std::filesystem::path buildTreeContentDir() {
    return NW_BUILD_TREE_CONTENT_DIR;
}

}  // namespace nw::app
