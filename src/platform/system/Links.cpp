// Address opening through an opener the front end installs.
#include "platform/system/Links.h"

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

void openUrl(const std::string& address) {
    Log::info("open url: " + address);
    if (opener() && !opener()(desktopAddress(address))) Log::error("could not open " + address);
}

void setUrlOpener(std::function<bool(const std::string&)> f) {
    opener() = std::move(f);
}

}  // namespace nw
