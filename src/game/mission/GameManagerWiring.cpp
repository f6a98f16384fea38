// What the mission scene wires on its controller: panels, labels, cameras, the per-level
// and per-vehicle lists, and the operations its buttons call.
#include "game/mission/GameManager.h"

namespace game {

// Builds the table that ties names in the mission scene to this controller's members. Single
// object references, lists of references, plain values and button operations are each registered
// through their own call, so an entry's call has to suit the member's type. The values have to be
// in place before awake runs, since it reads vehicles, leveltime, levelsreward, currentMode and
// the mode objects to choose and place the mission. The operations are the entry points for the
// scene's buttons, and MissionKeys calls Pause and Resume directly as well.
const nw::WiringTable& GameManager::wiring() {
    using G = GameManager;
    // The static local is built on the first call and reused by later ones, so the chain of
    // registrations runs once. Number vectors such as leveltime go through value, while vectors of
    // scene references such as levels go through list. A new member that the scene should fill
    // needs an entry here as well as its declaration in the class.
    static const auto w = nw::Wiring<G>()
                              .ref(NW_NAMED(G, pausePanel))
                              .ref(NW_NAMED(G, gameplayPanel))
                              .ref(NW_NAMED(G, missionFailPanel))
                              .ref(NW_NAMED(G, missionCompletePanel))
                              .ref(NW_NAMED(G, WatchVideoAdPanel))
                              .ref(NW_NAMED(G, adscaller))
                              .list(NW_NAMED(G, vehicles))
                              .list(NW_NAMED(G, levels))
                              .value(NW_NAMED(G, leveltime))
                              .value(NW_NAMED(G, levelsreward))
                              .ref(NW_NAMED(G, rewardtex))
                              .ref(NW_NAMED(G, trackInfo))
                              .ref(NW_NAMED(G, lapTextAnim))
                              .ref(NW_NAMED(G, coinsText))
                              .ref(NW_NAMED(G, Nosbar))
                              .ref(NW_NAMED(G, followcheckpoint))
                              .ref(NW_NAMED(G, movecamer))
                              .ref(NW_NAMED(G, camerroate))
                              .ref(NW_NAMED(G, maincam))
                              .ref(NW_NAMED(G, coinscollectreward))
                              .ref(NW_NAMED(G, totallevelsreward))
                              .value(NW_NAMED(G, numOfiteration))
                              .value(NW_NAMED(G, rate))
                              .ref(NW_NAMED(G, coinsSource))
                              .list(NW_NAMED(G, button))
                              .ref(NW_NAMED(G, Rateuspanel))
                              .list(NW_NAMED(G, levelfailt))
                              .ref(NW_NAMED(G, levelfailcoin))
                              .ref(NW_NAMED(G, levelfailtotalcoin))
                              .ref(NW_NAMED(G, timerobj))
                              .ref(NW_NAMED(G, freeMode))
                              .ref(NW_NAMED(G, CoinMode))
                              .ref(NW_NAMED(G, vehiclePos))
                              .ref(NW_NAMED(G, nosbtn))
                              .ref(NW_NAMED(G, leftbtn))
                              .ref(NW_NAMED(G, resetpos))
                              .ref(NW_NAMED(G, animalpos))
                              .ref(NW_NAMED(G, countText))
                              .value(NW_NAMED(G, ss))
                              .value(NW_NAMED(G, currentMode))
                              .op(NW_NAMED(G, Pause))
                              .op(NW_NAMED(G, Resume))
                              .op(NW_NAMED(G, Home))
                              .op(NW_NAMED(G, Homep))
                              .op(NW_NAMED(G, Next))
                              .op(NW_NAMED(G, Restart))
                              .op(NW_NAMED(G, Restartp))
                              .op(NW_NAMED(G, resetbtn))
                              .op(NW_NAMED(G, rateus))
                              .op(NW_NAMED(G, rateusno))
                              .op(NW_NAMED(G, rateuslater))
                              .op(NW_NAMED(G, ShowRewardedAd))
                              .op(NW_NAMED(G, BuyCoinPack1))
                              .op(NW_NAMED(G, DoubleReward));
    // The function returns a reference, so the table must outlive the call; the static builder
    // that provides it does.
    return w.table();
}

}  // namespace game
