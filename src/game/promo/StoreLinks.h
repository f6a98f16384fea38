// Store addresses built only from identifiers that are plain package names, so nothing a
// download says can turn into another kind of address.
#pragma once

#include <string>

namespace game {

// Two or more dot-separated parts, each a letter followed by letters, digits or
// underscores, at most 255 characters in all (the store's rule for package names).
bool isPlainPackageName(const std::string& id);
// The store's web page for the app's details; empty when `id` is not a plain package name.
std::string storeDetailsAddress(const std::string& id);

}  // namespace game
