// Files in the app's persistent data folder, by plain file name. Writes go to a temporary
// file that then replaces the old one, so a crash mid-write never leaves half a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nw {

// The running engine's data folder joined with `fileName`.
std::string persistentPath(const std::string& fileName);

bool fileExists(const std::string& path);
// Empty when the file is missing, unreadable or longer than `maxBytes`.
std::optional<std::string> readAllText(const std::string& path, size_t maxBytes = 64u << 20);
// False (with a logged error) when the file could not be written; the old one then stays.
bool writeAllText(const std::string& path, std::string_view text);
bool writeAllBytes(const std::string& path, std::string_view bytes);
// True if the file is gone afterwards.
bool deleteFile(const std::string& path);

}  // namespace nw
