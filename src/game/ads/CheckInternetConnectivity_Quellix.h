// The connectivity probe: one ping of the address the ads settings name (loopback unless a
// publisher sets a resolver), waited for at the end of each
// frame for at most `timeOut` seconds of scaled time; the answer is yes when the ping came
// back in time and under 120 ms. One check at a time: a request made while one runs is
// dropped and gets no answer.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Wiring.h"
#include "platform/services/Ping.h"

namespace game {

class CheckInternetConnectivity_Quellix final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    using Callback = std::function<void(bool good, const nw::Ping& ping)>;

    static nw::Ref<CheckInternetConnectivity_Quellix> _instance;
    // The address pinged (the ads settings file may name another).
    static std::string probeAddress;
    // How the ping measures; empty is the real echo. Tests set a ping that never answers.
    static nw::Ping::Measure measure;

    float timeOut = 1;
    float tempTime = 0;
    bool busy = false;

    void awake() override;
    void CheckInternetConnection(Callback callback);

private:
    nw::Routine<> waitForPing(Callback callback);
};

}  // namespace game
