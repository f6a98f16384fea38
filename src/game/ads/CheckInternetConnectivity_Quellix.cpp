// The probe's check.
#include "game/ads/CheckInternetConnectivity_Quellix.h"

#include <memory>

#include "platform/core/Time.h"

namespace game {

// Runs one ping as a routine and hands the verdict to the caller's callback.
// CheckInternetConnection raises `busy` before it starts waitForPing, which lowers it and clears
// `tempTime` before calling back, so the callback may itself ask for the next check.
nw::Ref<CheckInternetConnectivity_Quellix> CheckInternetConnectivity_Quellix::_instance;
std::string CheckInternetConnectivity_Quellix::probeAddress = "127.0.0.1";
nw::Ping::Measure CheckInternetConnectivity_Quellix::measure;

void CheckInternetConnectivity_Quellix::awake() {
    // The first probe awake takes the slot; a later one leaves it alone while that reference
    // holds.
    if (!_instance) _instance = *this;
}

void CheckInternetConnectivity_Quellix::CheckInternetConnection(Callback callback) {
    if (busy) return;
    busy = true;
    startRoutine(waitForPing(std::move(callback)));
}

nw::Routine<> CheckInternetConnectivity_Quellix::waitForPing(Callback callback) {
    auto ping = std::make_shared<nw::Ping>(probeAddress, measure);
    co_await nw::endOfFrame();
    while (!ping->isDone() && tempTime < timeOut) {
        tempTime += nw::Time::deltaTime();
        co_await nw::endOfFrame();
    }
    busy = false;
    // The limit wins over a late answer: with `timeOut` 1 and frames of 0.25 s, a ping that
    // completes during the fourth wait finds `tempTime` at 1 and counts as failed. A time of
    // exactly 120 fails too.
    bool good = tempTime < timeOut && ping->isDone() && ping->time() < 120;
    tempTime = 0;
    if (callback) callback(good, *ping);
}

const nw::WiringTable& CheckInternetConnectivity_Quellix::wiring() {
    static const auto w = nw::Wiring<CheckInternetConnectivity_Quellix>().value(
        NW_NAMED(CheckInternetConnectivity_Quellix, timeOut));
    return w.table();
}

}  // namespace game
