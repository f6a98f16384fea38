// Track look-ups shared by the lap counters of the standings and the opponents.
#include "game/racing/TrackInfo.h"

#include "game/mission/GameManager.h"

namespace game {

TrackInfo* currentTrack() {
    GameManager* gm = GameManager::instance.get();
    return gm && gm->trackInfo ? gm->trackInfo->getComponent<TrackInfo>() : nullptr;
}

int checkPointCount(const TrackInfo* track) {
    if (!track || !track->checkPoints) return 0;
    return static_cast<int>(track->checkPoints->childCount());
}

nw::Transform* firstCheckPoint(const TrackInfo* track) {
    if (checkPointCount(track) == 0) return nullptr;
    return &track->checkPoints->child(0);
}

const nw::WiringTable& TrackInfo::wiring() {
    static const auto w = nw::Wiring<TrackInfo>().ref(NW_NAMED(TrackInfo, checkPoints));
    return w.table();
}

}  // namespace game
