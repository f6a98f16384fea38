// The ping's socket work, off the main thread so a silent host never stalls a frame.
#include "platform/services/Ping.h"

#include "platform/net/Outbound.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace nw {

// Times one round trip to an IPv4 address on a detached thread. The constructor starts the thread,
// which tries an ICMP echo, turns to a TCP connect when ICMP is not permitted, and writes the
// result into a State that the Ping reads. Both sides hold that State by shared_ptr, so a Ping may
// be destroyed while its thread is still waiting.
struct Ping::State {
    std::atomic<bool> done{false};
    std::atomic<int> ms{-1};
};

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWaitMs = 3000;  // the thread's own limit; callers time out sooner

int elapsedMs(Clock::time_point since) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// True when an echo reply came; false when ICMP is not allowed or nothing answered.
bool icmpEcho(const sockaddr_in& to, bool& allowed) {
    int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    allowed = fd >= 0;
    if (!allowed) return false;
    icmphdr req{};
    req.type = ICMP_ECHO;
    req.un.echo.sequence = htons(1);
    bool answered = false;
    if (sendto(fd, &req, sizeof req, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) >= 0) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, kWaitMs) == 1) {
            unsigned char buf[256];
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            answered = n >= static_cast<ssize_t>(sizeof(icmphdr)) && buf[0] == ICMP_ECHOREPLY;
        }
    } else {
        // Only a permission error sends echo() on to TCP; another send failure, such as no route,
        // leaves the ping unanswered.
        allowed = errno != EACCES && errno != EPERM;
    }
    close(fd);
    return answered;
}

bool tcpConnect(sockaddr_in to) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    // Non-blocking, so that poll() below bounds the wait by kWaitMs instead of the kernel's own
    // connect time-out.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    to.sin_port = htons(53);
    bool answered = false;
    int rc = connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    if (rc == 0 || errno == ECONNREFUSED) {
        answered = true;
    } else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, kWaitMs) == 1) {
            int err = 0;
            socklen_t len = sizeof err;
            // The socket also turns writable when the connect fails, so its pending error tells
            // success (0) or a refusal from an unreachable host.
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            answered = err == 0 || err == ECONNREFUSED;
        }
    }
    close(fd);
    return answered;
}

std::optional<int> echo(const std::string& address) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) return std::nullopt;
    Clock::time_point start = Clock::now();
    bool allowed = false;
    bool answered = icmpEcho(to, allowed);
    // Silence after an echo was sent leaves `allowed` true, so TCP is not tried then.
    if (!allowed) {
        // Restarted so that the time spent on the rejected ICMP attempt is not counted.
        start = Clock::now();
        answered = tcpConnect(to);
    }
    if (!answered) return std::nullopt;
    return elapsedMs(start);
}

void measure(std::string address, Ping::Measure how, std::shared_ptr<Ping::State> state) {
    std::optional<int> ms = how ? how(address) : echo(address);
    if (!ms) return;  // never finishes
    // The value goes in before the flag: a reader that sees `done` set then finds the measured
    // time, not -1.
    state->ms = *ms;
    state->done = true;
}

}  // namespace

Ping::Ping(std::string address, Measure measure)
    : address_(std::move(address)), state_(std::make_shared<State>()) {
    noteOutbound(address_);
    std::thread(nw::measure, address_, std::move(measure), state_).detach();
}

Ping::~Ping() = default;

bool Ping::isDone() const {
    return state_->done;
}

int Ping::time() const {
    return state_->done ? state_->ms.load() : -1;
}

}  // namespace nw
