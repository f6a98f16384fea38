// The popup links' and rating switch's property lists, read as text by their markers
// ("<key>", "<string>", "<integer>", "</dict>"), not by an XML reader: the i-th key pairs
// with the i-th value.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/core/Routine.h"
#include "platform/net/WebRequest.h"

namespace game {

// None (with a log line naming `who`) when the keys cannot be paired: more keys than
// values, or a key given twice.
std::optional<std::map<std::string, std::string>> readPropertyList(const std::string& text,
                                                                   const std::string& who);

using PropertyEntries = std::map<std::string, std::string>;
inline constexpr size_t kMaxPropertyListBytes = 64 * 1024;

// Downloads `url` into `www` (at most kMaxPropertyListBytes) and, once it has come, reads it
// as a property list into `into`. A failed download or an unreadable list leaves `into`
// empty, with a line naming `who`.
nw::Routine<> fetchPropertyList(nw::WebRequest& www, std::string url, std::string who,
                                std::optional<PropertyEntries>& into);

}  // namespace game
