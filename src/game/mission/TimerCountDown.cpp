// Mission clock.
#include "game/mission/TimerCountDown.h"

#include <cmath>
#include <cstdio>

#include "game/mission/GameManager.h"
#include "platform/core/Time.h"

namespace game {

void TimerCountDown::start() {
    if (GameManager::instance) totalTime = GameManager::instance->totalTime;
}

void TimerCountDown::update() {
    if (totalTime > 0) {
        totalTime -= nw::Time::deltaTime();
        showTime(totalTime);
        return;
    }
    if (timeOut) return;
    timeOut = true;
    if (!GameManager::instance) return;
    GameManager& gm = *GameManager::instance;
    // The clock keeps running behind a decided mission, but its expiry no longer counts.
    if (gm.decidedBeforeTimeOver()) return;
    gm.gameover = true;
    gm.failFor(FailCause::TimeOver);
}

std::string TimerCountDown::clockLabel(float remaining) {
    // The last frame's subtraction usually leaves a little below zero; show that as 00:00.
    float t = std::max(0.0f, remaining);
    int minutes = static_cast<int>(std::floor(t / 60));
    int seconds = static_cast<int>(std::nearbyint(std::fmod(t, 60.0f)));  // ties to even
    if (seconds == 60) {
        seconds = 0;
        minutes += 1;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    return buf;
}

void TimerCountDown::showTime(float remaining) {
    float budget = GameManager::instance ? GameManager::instance->totalTime : 0;
    endtime = static_cast<int>(std::trunc(budget - std::max(0.0f, remaining)));
    if (timerText) timerText->text = clockLabel(remaining);
    if (finishtime) finishtime->text = std::to_string(endtime) + " Sec";
}

const nw::WiringTable& TimerCountDown::wiring() {
    static const auto w = nw::Wiring<TimerCountDown>()
                              .ref(NW_NAMED(TimerCountDown, timerText))
                              .ref(NW_NAMED(TimerCountDown, finishtime));
    return w.table();
}

}  // namespace game
