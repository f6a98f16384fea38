// The outbound-address observer and the loopback test.
#include "platform/net/Outbound.h"

#include <arpa/inet.h>

namespace nw {

namespace {
// Keeps one process-wide observer, called on the spot with each address given to noteOutbound(),
// and picks the host out of an address to test it for loopback.
OutboundObserver& observer() {
    static OutboundObserver o;
    return o;
}
}  // namespace

void setOutboundObserver(OutboundObserver o) {
    observer() = std::move(o);
}

void noteOutbound(const std::string& address) {
    if (observer()) observer()(address);
}

std::string outboundHost(const std::string& address) {
    size_t scheme = address.find("://");
    if (scheme == std::string::npos) return address;
    size_t start = scheme + 3;
    size_t at = address.find('@', start);
    size_t end = address.find_first_of("/?#", start);
    // An '@' counts only before the path, query or fragment: after the scheme, u@h/x gives h,
    // while h/a@b also gives h.
    if (at != std::string::npos && (end == std::string::npos || at < end)) start = at + 1;
    std::string hostPort = address.substr(start, end == std::string::npos ? end : end - start);
    // A bracketed IPv6 host has colons of its own, so it is cut after ']' and not at the first
    // colon.
    if (!hostPort.empty() && hostPort.front() == '[')
        return hostPort.substr(0, hostPort.find(']') + 1);
    return hostPort.substr(0, hostPort.find(':'));
}

bool isLoopbackHost(const std::string& host) {
    if (host == "localhost") return true;
    in_addr a{};
    if (inet_pton(AF_INET, host.c_str(), &a) != 1) return false;
    return (ntohl(a.s_addr) >> 24) == 127;
}

}  // namespace nw
