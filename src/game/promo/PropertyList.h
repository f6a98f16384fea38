// The popup links' and rating switch's property lists, read as text by their markers
// ("<key>", "<string>", "<integer>", "</dict>"), not by an XML reader: the i-th key pairs
// with the i-th value.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace game {

// None (with a log line naming `who`) when the keys cannot be paired: more keys than
// values, or a key given twice.
std::optional<std::map<std::string, std::string>> readPropertyList(const std::string& text,
                                                                   const std::string& who);

}  // namespace game
