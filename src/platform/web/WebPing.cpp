// The ping in the browser, which cannot send one: a browser that says it is online answers
// at once (0 ms); offline, the ping never finishes and whoever waits times out, as for a
// host that does not answer.
#include "platform/net/Outbound.h"
#include "platform/services/Ping.h"
#include "platform/web/Browser.h"

namespace nw {

struct Ping::State {
    bool done = false;
    int ms = -1;
};

Ping::Ping(std::string address, Measure measure)
    : address_(std::move(address)), state_(std::make_shared<State>()) {
    noteOutbound(address_);
    std::optional<int> ms;
    if (measure)
        ms = measure(address_);
    else if (web::online())
        ms = 0;
    if (ms) {
        state_->ms = *ms;
        state_->done = true;
    }
}

Ping::~Ping() = default;

bool Ping::isDone() const {
    return state_->done;
}

int Ping::time() const {
    return state_->done ? state_->ms : -1;
}

}  // namespace nw
