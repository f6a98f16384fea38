// The popup links' and rating switch's property lists, read as text by their markers
// ("<key>", "<string>", "<integer>", "</dict>"), not by an XML reader: the i-th key pairs
// with the i-th value.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/net/WebRequest.h"

namespace game {

// None (with a log line naming `who`) when the keys cannot be paired: more keys than
// values, or a key given twice.
std::optional<std::map<std::string, std::string>> readPropertyList(const std::string& text,
                                                                   const std::string& who);

using PropertyEntries = std::map<std::string, std::string>;
inline constexpr size_t kMaxPropertyListBytes = 64 * 1024;

// The download of a property list: `url`, at most kMaxPropertyListBytes.
nw::WebRequest requestPropertyList(const std::string& url);
// Once `www` has come: its list, or none (with a line naming `who`) when the download failed
// or the list cannot be read.
std::optional<PropertyEntries> downloadedPropertyList(const nw::WebRequest& www,
                                                      const std::string& who);

}  // namespace game
