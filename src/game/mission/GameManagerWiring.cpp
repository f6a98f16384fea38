// What the mission scene wires on its controller: panels, labels, cameras, the per-level
// and per-vehicle lists, and the operations its buttons call.
#include "game/mission/GameManager.h"

namespace game {

const nw::WiringTable& GameManager::wiring() {
    using G = GameManager;
    static const auto w = nw::Wiring<G>()
                              .ref("pausePanel", &G::pausePanel)
                              .ref("gameplayPanel", &G::gameplayPanel)
                              .ref("missionFailPanel", &G::missionFailPanel)
                              .ref("missionCompletePanel", &G::missionCompletePanel)
                              .ref("WatchVideoAdPanel", &G::WatchVideoAdPanel)
                              .ref("adscaller", &G::adscaller)
                              .list("vehicles", &G::vehicles)
                              .list("levels", &G::levels)
                              .value("leveltime", &G::leveltime)
                              .value("levelsreward", &G::levelsreward)
                              .ref("rewardtex", &G::rewardtex)
                              .ref("trackInfo", &G::trackInfo)
                              .ref("lapTextAnim", &G::lapTextAnim)
                              .ref("coinsText", &G::coinsText)
                              .ref("Nosbar", &G::Nosbar)
                              .ref("followcheckpoint", &G::followcheckpoint)
                              .ref("movecamer", &G::movecamer)
                              .ref("camerroate", &G::camerroate)
                              .ref("maincam", &G::maincam)
                              .ref("coinscollectreward", &G::coinscollectreward)
                              .ref("totallevelsreward", &G::totallevelsreward)
                              .value("numOfiteration", &G::numOfiteration)
                              .value("rate", &G::rate)
                              .ref("coinsSource", &G::coinsSource)
                              .list("button", &G::button)
                              .ref("Rateuspanel", &G::Rateuspanel)
                              .list("levelfailt", &G::levelfailt)
                              .ref("levelfailcoin", &G::levelfailcoin)
                              .ref("levelfailtotalcoin", &G::levelfailtotalcoin)
                              .ref("timerobj", &G::timerobj)
                              .ref("freeMode", &G::freeMode)
                              .ref("CoinMode", &G::CoinMode)
                              .ref("vehiclePos", &G::vehiclePos)
                              .ref("nosbtn", &G::nosbtn)
                              .ref("leftbtn", &G::leftbtn)
                              .ref("resetpos", &G::resetpos)
                              .ref("animalpos", &G::animalpos)
                              .ref("countText", &G::countText)
                              .value("ss", &G::ss)
                              .value("currentMode", &G::currentMode)
                              .op("Pause", &G::Pause)
                              .op("Resume", &G::Resume)
                              .op("Home", &G::Home)
                              .op("Homep", &G::Homep)
                              .op("Next", &G::Next)
                              .op("Restart", &G::Restart)
                              .op("Restartp", &G::Restartp)
                              .op("resetbtn", &G::resetbtn)
                              .op("rateus", &G::rateus)
                              .op("rateusno", &G::rateusno)
                              .op("rateuslater", &G::rateuslater)
                              .op("ShowRewardedAd", &G::ShowRewardedAd)
                              .op("BuyCoinPack1", &G::BuyCoinPack1)
                              .op("DoubleReward", &G::DoubleReward);
    return w.table();
}

}  // namespace game
