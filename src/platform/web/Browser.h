// What the page asks of the browser it runs in: its online flag, the screen it is on, a
// new tab for a link. Web build only.
#pragma once

#include <string>

namespace nw::web {

// navigator.onLine: false when the browser knows it has no network; true says only that
// it has some.
bool online();
// A phone or tablet: touch is the main pointer (the page starts on the lowest graphics tier
// and with the on-screen controls there).
bool touchDevice();
// Opens the address in a new tab; false when the browser blocked it.
bool openInNewTab(const std::string& url);

}  // namespace nw::web
