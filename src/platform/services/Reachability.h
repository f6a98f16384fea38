// Whether the device can reach the internet, as a phone reports it: not at all, through a
// carrier or through a local network. A setting may fix the answer; otherwise a real check
// looks for a network interface that is up, running and addressed, other than loopback.
#pragma once

#include <optional>
#include <string>

namespace nw {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

NetworkReachability internetReachability();
// "none", "carrier" or "wifi" fix the answer; "auto" (or anything else, logged) checks.
void setReachabilitySetting(const std::string& setting);

}  // namespace nw
