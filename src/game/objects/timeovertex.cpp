// Checked every frame; nothing shrinks the message again, so it stays shown once expired.
// A mission decided before the clock ran out never shows it.
#include "game/objects/timeovertex.h"

#include "game/mission/GameManager.h"
#include "game/mission/TimerCountDown.h"
#include "platform/core/Log.h"

namespace game {

void timeovertex::update() {
    TimerCountDown* clock =
        text.size() >= 3 && text[0] ? text[0]->getComponent<TimerCountDown>() : nullptr;
    if (!clock) {
        // Scene content is missing: say so once rather than every frame.
        if (!warned) nw::Log::error("timeovertex on " + name() + " has no clock to watch");
        warned = true;
        return;
    }
    if (clock->totalTime > 0) return;
    // A mission already won or lost keeps its own panel: no TIME OVER above it.
    if (GameManager* gm = GameManager::instance.get(); gm && gm->decidedBeforeTimeOver()) return;
    if (text[1]) text[1]->transform().setLocalScale(nw::Vec3::one());
    if (text[2]) text[2]->setActive(false);
}

const nw::WiringTable& timeovertex::wiring() {
    static const auto w = nw::Wiring<timeovertex>().list(NW_NAMED(timeovertex, text));
    return w.table();
}

}  // namespace game
