// One ping of an IPv4 address, measured on a background thread: an ICMP echo through a
// datagram socket where the kernel allows unprivileged ones, else a TCP connect to the DNS
// port (an answer of any kind, a refusal included, counts as the host replying). A host
// that does not answer leaves the ping unfinished; whoever waits sets the time-out.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nw {

class Ping {
public:
    // How the ping is measured, on its own thread: the milliseconds to the answer, or
    // nothing when no answer came. Empty means the real echo; tests hand in a stand-in.
    using Measure = std::function<std::optional<int>(const std::string& address)>;

    explicit Ping(std::string address, Measure measure = {});
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    const std::string& ip() const { return address_; }
    bool isDone() const;
    // Milliseconds to the answer; -1 while not finished or when the host never answered.
    int time() const;

    struct State;

private:
    std::string address_;
    std::shared_ptr<State> state_;
};

}  // namespace nw
