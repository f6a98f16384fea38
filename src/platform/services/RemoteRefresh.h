// Refreshing remote settings from an address in the background: the values last fetched
// are kept in a cache file and merged over the local file at the next start; a download
// that fails or brings something other than a JSON object is logged and changes nothing.
#pragma once

#include <string>

namespace nw {
class Engine;
}

namespace nw::remote {

// Merges the cache written by an earlier refresh, if any, over the values installed now.
void applyCache(const std::string& cachePath);
// Starts the download; its answer is taken at the start of a later frame of `engine`.
void startRefresh(Engine& engine, const std::string& url, const std::string& cachePath);

}  // namespace nw::remote
