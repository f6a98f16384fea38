// The one way the game reads and writes whole files. A read refuses what is not a regular
// file (a FIFO would block the start for ever, a device never ends) and what is over the
// caller's bound; a write goes to a temporary file beside the target that is flushed to the
// disk and then renamed over it, so the target is the old file or the new one, never half.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nw {

// The bytes of `path`, or nothing with `why` set: "not found", "not a regular file",
// "larger than 64 KB", or "unreadable: " and the system's reason.
std::optional<std::string> readBoundedFile(const std::string& path, size_t maxBytes,
                                           std::string* why = nullptr);

// True once `bytes` are in `path` whole; false with `why` set (the old file, if any, then
// stays as it was and no temporary file is left). What is in the place of `path` must be a
// regular file or a link to one (which the new file replaces); a device, FIFO or folder is
// refused.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string* why = nullptr);

// "64 KB", "16 MB": a bound for log lines.
std::string byteSize(size_t bytes);

}  // namespace nw
