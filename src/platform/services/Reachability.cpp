// Reachability from the setting or the machine's interfaces.
#include "platform/services/Reachability.h"

#ifndef __EMSCRIPTEN__
#include <ifaddrs.h>
#include <net/if.h>
#endif

#include "platform/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/Browser.h"
#endif

namespace nw {

namespace {
// Answers from a held setting when there is one, and otherwise looks at the machine anew on each
// call. The setting lives in a function-local optional, where empty means "check";
// setReachabilitySetting() fills or clears it and internetReachability() reads it first.
std::optional<NetworkReachability>& fixed() {
    static std::optional<NetworkReachability> r;
    return r;
}

bool anyInterfaceUp() {
#ifdef __EMSCRIPTEN__
    // A page sees no interfaces: the browser's online flag stands in for them.
    return web::online();
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // An interface without an address has a null ifa_addr, which must be skipped before its
        // family is read below.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        bool running = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        int family = a->ifa_addr->sa_family;
        up = running && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return up;
#endif
}
}  // namespace

NetworkReachability internetReachability() {
    if (fixed()) return *fixed();
    // The check yields only up or down, so the carrier answer can come only from the setting.
    return anyInterfaceUp() ? NetworkReachability::ReachableViaLocalAreaNetwork
                            : NetworkReachability::NotReachable;
}

void setReachabilitySetting(const std::string& setting) {
    if (setting == "none")
        fixed() = NetworkReachability::NotReachable;
    else if (setting == "carrier")
        fixed() = NetworkReachability::ReachableViaCarrierDataNetwork;
    else if (setting == "wifi")
        fixed() = NetworkReachability::ReachableViaLocalAreaNetwork;
    else {
        // An unknown word still clears an earlier fixed answer, just as "auto" does.
        if (setting != "auto") Log::error("unknown reachability setting " + setting);
        fixed().reset();
    }
}

}  // namespace nw
