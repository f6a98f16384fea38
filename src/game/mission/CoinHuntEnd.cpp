// Ending a coin hunt from the pause panel.
#include "game/mission/CoinHuntEnd.h"

#include "game/mission/GameManager.h"
#include "platform/core/GameObject.h"

namespace game {

void CoinHuntEnd::onEnable() {
    GameManager* gm = GameManager::instance.get();
    bool hunting = gm && gm->CoinMode && gm->CoinMode->activeSelf();
    if (!hunting) gameObject().setActive(false);
}

void CoinHuntEnd::EndHunt() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    gm->Resume();  // plays the button's click
    gm->gameover = true;
    gm->failFor(FailCause::HuntEnded);
}

const nw::WiringTable& CoinHuntEnd::wiring() {
    static const auto w = nw::Wiring<CoinHuntEnd>().op(NW_NAMED(CoinHuntEnd, EndHunt));
    return w.table();
}

}  // namespace game
