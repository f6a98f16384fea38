// The mission clock: counts the time budget down in scaled time, shows minutes:seconds and
// the elapsed whole seconds, and fails the mission once when it runs out, unless the
// mission was already won or lost.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Text.h"

namespace game {

class TimerCountDown final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::Text> timerText;
    nw::Ref<nw::Text> finishtime;
    float totalTime = 0;

    void start() override;
    void update() override;

    // "MM:SS" for a remaining time: seconds rounded half to even, 60 carried into minutes.
    static std::string clockLabel(float remaining);
    int elapsedShown() const { return endtime; }

private:
    void showTime(float remaining);
    int endtime = 0;
    bool timeOut = false;
};

}  // namespace game
