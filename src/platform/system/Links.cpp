// Address opening through an opener the front end installs.
#include "platform/system/Links.h"

#include <cctype>

#include "platform/core/Log.h"

namespace nw {

namespace {
std::function<bool(const std::string&)>& opener() {
    static std::function<bool(const std::string&)> f;
    return f;
}
}  // namespace

const std::string& applicationIdentifier() {
    static const std::string id = NW_APP_ID;
    return id;
}

std::string desktopAddress(const std::string& address) {
    const std::string market = "market://";
    if (address.rfind(market, 0) != 0) return address;
    return "https://play.google.com/store/apps/" + address.substr(market.size());
}

namespace {

// Only the kinds of address the game itself opens: its web pages and the store app. Any
// other scheme (file:, javascript:, a desktop handler) would let a downloaded link run
// something on the player's machine.
bool allowedLink(const std::string& address) {
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return false;
    const auto colon = address.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = address.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string rest = address.substr(colon + 1);
    if (scheme == "https" || scheme == "http") return rest.rfind("//", 0) == 0 && rest.size() > 2;
    return scheme == "market" && !rest.empty();
}

}  // namespace

void openUrl(const std::string& address) {
    if (!allowedLink(address)) {
        Log::error("link not opened: only https, http and market addresses open: " + address);
        return;
    }
    Log::info("open url: " + address);
    if (opener() && !opener()(desktopAddress(address))) Log::error("could not open " + address);
}

void setUrlOpener(std::function<bool(const std::string&)> f) {
    opener() = std::move(f);
}

}  // namespace nw
