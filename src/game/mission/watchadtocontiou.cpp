// The continue offer's countdown: 5, 4, ... 0 on the label, the bar draining by a fifth a
// second, frozen while a requested video is on its way.
#include "game/mission/watchadtocontiou.h"

#include <cmath>

#include "game/mission/GameManager.h"
#include "game/progress/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"

namespace game {

namespace {
// A tap anywhere: the primary pointer going down this frame. On the desktop the prompt
// names Enter and the pad's A (which arrives as Space) as well.
bool tapped() {
    if (nw::Input::getMouseButtonDown(0)) return true;
    if (nw::Engine::current().platform != "android" &&
        nw::Input::getActionDown(nw::Action::MenuConfirm))
        return true;
    for (int i = 0; i < nw::Input::touchCount(); ++i)
        if (nw::Input::getTouch(i).phase == nw::TouchPhase::Began) return true;
    return false;
}
}  // namespace

void watchadtocontiou::onEnable() {
    once = false;
    totalTime = 5;
    if (fillingbar) fillingbar->fillAmount = 1;
}

void watchadtocontiou::update() {
    if (tapped() && totalTime > 0 && !once && nw::Time::frameCount() != unpaidFrame) {
        nw::prefs().setInt(keys::WatchADtoContiou, 1);
        if (showRewardedVideo && showRewardedVideo())
            once = true;
        else
            nw::Log::info("no rewarded video is ready; the offer counts on");
    }
    if (once) return;
    float dt = nw::Time::deltaTime();
    totalTime -= dt;
    int shown = static_cast<int>(std::nearbyint(std::fmod(totalTime, 60.0f)));  // ties to even
    if (timerText) timerText->text = std::to_string(shown < 0 ? 0 : shown);
    if (fillingbar) fillingbar->fillAmount = std::max(0.0f, fillingbar->fillAmount - 0.2f * dt);
    if (shown < 0) {
        if (GameManager* gm = GameManager::instance.get()) {
            gm->gameover = true;
            gm->MissionFail();
        }
        gameObject().setActive(false);
    }
}

void watchadtocontiou::videoEndedUnpaid() {
    once = false;
    unpaidFrame = nw::Time::frameCount();
}

bool watchadtocontiou::askForVideo() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->requestRewardedVideo) return false;
    nw::Ref<watchadtocontiou> self = *this;
    return gm->requestRewardedVideo(
        [] {
            if (GameManager* g = GameManager::instance.get()) g->RestGame();
        },
        [self] {
            if (self) self->videoEndedUnpaid();
        });
}

const nw::WiringTable& watchadtocontiou::wiring() {
    static const auto w = nw::Wiring<watchadtocontiou>()
                              .ref(NW_NAMED(watchadtocontiou, timerText))
                              .value(NW_NAMED(watchadtocontiou, totalTime))
                              .ref(NW_NAMED(watchadtocontiou, fillingbar));
    return w.table();
}

}  // namespace game
