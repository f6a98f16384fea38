// What the failure panel says, from the mission's kind and the cause the controller noted.
#include "game/mission/MissionEndText.h"

#include "game/mission/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"

namespace game {

// Fills the failure panel whenever it is enabled. onEnable works out the mission kind from the
// active mode object, and words turns that kind and the controller's failCause into a title and a
// reason. A failLine set on the controller then replaces the reason, and in coin hunt recordBest
// adds the ring record. words depends on its arguments alone, whereas recordBest also writes to
// the saved prefs.
MissionEndText::Words MissionEndText::words(MissionKind kind, FailCause cause) {
    if (kind == MissionKind::FreeRide)
        return {"RIDE OVER", cause == FailCause::TimeOver   ? "The ride's time is up"
                             : cause == FailCause::RideOver ? "You reached the end point"
                                                            : "The ride ended in a crash"};
    if (kind == MissionKind::CoinHunt)
        return {"HUNT OVER", cause == FailCause::TimeOver    ? "The hunt's time is up"
                             : cause == FailCause::HuntEnded ? "You ended the hunt"
                                                             : "The hunt ended in a crash"};
    switch (cause) {
        case FailCause::TimeOver:
            // TIME OVER itself stands above the panel.
            return {"MISSION FAILED", "The clock ran out before the finish"};
        case FailCause::Blast:
            return {"MISSION FAILED", "Your car was blown up"};
        case FailCause::CrateLost:
            return {"MISSION FAILED", "You lost your load"};
        case FailCause::RaceLost:
            // The race level says who won and where the player was.
            return {"MISSION FAILED", "You lost the race"};
        // Takes the plain crash and also causes that belong to other kinds, such as HuntEnded, so
        // a new cause reads as a crash until it gets its own case.
        default:
            return {"MISSION FAILED", "You crashed"};
    }
}

std::string MissionEndText::recordBest(int rings) {
    auto& prefs = nw::prefs();
    int before = prefs.getInt(kBestRingsKey);
    // A tie is not a record: with 12 saved, 15 rings stores 15 and reads "New best: 15 rings",
    // while 12 rings stores nothing and reads "Best: 12 rings".
    if (rings > before) {
        prefs.setInt(kBestRingsKey, rings);
        return "New best: " + std::to_string(rings) + " rings";
    }
    return "Best: " + std::to_string(before) + " rings";
}

void MissionEndText::onEnable() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    MissionKind kind = gm->freeMode && gm->freeMode->activeSelf()   ? MissionKind::FreeRide
                       : gm->CoinMode && gm->CoinMode->activeSelf() ? MissionKind::CoinHunt
                                                                    : MissionKind::Career;
    Words w = words(kind, gm->failCause);
    if (!gm->failLine.empty()) w.reason = gm->failLine;
    if (title) title->text = w.title;
    if (reason) reason->text = w.reason;
    if (best) {
        best->gameObject().setActive(kind == MissionKind::CoinHunt);
        // Showing the panel is what saves the record, so enabling it again with the same haul says
        // "Best" instead of "New best".
        if (kind == MissionKind::CoinHunt) best->text = recordBest(gm->CollectCoins);
    }
}

const nw::WiringTable& MissionEndText::wiring() {
    static const auto w = nw::Wiring<MissionEndText>()
                              .ref(NW_NAMED(MissionEndText, title))
                              .ref(NW_NAMED(MissionEndText, reason))
                              .ref(NW_NAMED(MissionEndText, best));
    return w.table();
}

}  // namespace game
