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
    static const std::string id = "com.nitroway.game";
    return id;
}

void openUrl(const std::string& address) {
    Log::info("open url: " + address);
    if (opener() && !opener()(address)) Log::error("could not open " + address);
}

void setUrlOpener(std::function<bool(const std::string&)> f) {
    opener() = std::move(f);
}

}  // namespace nw
