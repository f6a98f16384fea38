// Every address the game is about to contact (a download's URL, a ping's IP), told to an
// observer before anything is sent, so a test can hold a whole run to loopback. With no
// observer set, nothing is kept.
#pragma once

#include <functional>
#include <string>

namespace nw {

using OutboundObserver = std::function<void(const std::string& address)>;

// Replaces the observer; an empty one stops the reports. Main thread only.
void setOutboundObserver(OutboundObserver observer);
void noteOutbound(const std::string& address);

// The host of a URL ("http://127.0.0.1:8000/x" -> "127.0.0.1"), or the text itself when it
// has no scheme.
std::string outboundHost(const std::string& address);
// True for a dotted IPv4 address in 127.0.0.0/8 or for "localhost".
bool isLoopbackHost(const std::string& host);

}  // namespace nw
