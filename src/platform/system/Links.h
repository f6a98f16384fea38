// Opening addresses in the browser or store app, and the running app's identifier. The
// address goes to the desktop's own opener as one argument, never through a shell;
// headless runs only log it.
#pragma once

#include <functional>
#include <string>

namespace nw {

// The identifier the store knows this app by.
const std::string& applicationIdentifier();
// A store address ("market://details?id=...") as the store's web page; others unchanged.
std::string desktopAddress(const std::string& address);
// Logs "open url: <address>" and hands it (as desktopAddress) to the installed opener, if
// any. Only https://, http:// and market: addresses open; any other is logged as an error
// and dropped.
void openUrl(const std::string& address);
// Installed by the desktop front end; empty in headless runs and tests.
void setUrlOpener(std::function<bool(const std::string&)> opener);

}  // namespace nw
