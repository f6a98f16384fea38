// What the page asks of the browser it runs in: its online flag and a new tab for a link.
// Web build only.
#pragma once

#include <string>

namespace nw::web {

// navigator.onLine: false when the browser knows it has no network; true says only that
// it has some.
bool online();
// Opens the address in a new tab; false when the browser blocked it.
bool openInNewTab(const std::string& url);

}  // namespace nw::web
