// Any lap checkpoint entered advances the count and resynchronises the expected one; a
// lap closes only on the expected checkpoint whose count reaches the total.
#include "game/racing/InfoList.h"

#include "game/mission/GameManager.h"
#include "game/racing/LapTriggerScript.h"
#include "game/racing/TrackInfo.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/TextMesh.h"

namespace game {

void InfoList::start() {
    m_Trnasform = transform();
    TrackInfo* track = currentTrack();
    nextLapTrigger = firstCheckPoint(track);
    totalCheckPoints = checkPointCount(track);
    if (textMesh) textMesh->gameObject().setActive(false);
    invoke(&InfoList::EnableTextMesh, 5);
}

void InfoList::EnableTextMesh() {
    if (textMesh) textMesh->gameObject().setActive(true);
}

// Keeps the straight-line distance that PositionManager subtracts from the car's score, so of two
// cars level on laps and count the nearer ranks higher. With no next checkpoint the last distance
// stays.
void InfoList::update() {
    if (nextLapTrigger)
        distanceToNextTrigger = nw::distance(nextLapTrigger->position(), transform().position());
}

// Colliders that onTriggerEnter never counted are not in the map and are ignored. Erasing at zero
// lets the next entry count again.
void InfoList::onTriggerExit(nw::Collider& other) {
    auto it = inside_.find(&other);
    if (it != inside_.end() && --it->second <= 0) inside_.erase(it);
}

void InfoList::onTriggerEnter(nw::Collider& other) {
    if (!other.gameObject().compareTag("LapCheckPoint") || !nextLapTrigger) return;
    if (++inside_[&other] > 1) return;
    // Compared before nextLapTrigger moves on below, or the test would be against the following
    // checkpoint.
    bool expected = &other.transform() == nextLapTrigger.get();
    ++triggerCount;
    nextLapTrigger = nextCheckPoint(other.gameObject());
    // With four checkpoints in the total, entries taken in order count 1, 2, 3, and the fourth
    // closes the lap.
    if (!expected || triggerCount != totalCheckPoints) return;
    triggerCount = 0;
    ++lapNo;
    GameManager* gm = GameManager::instance.get();
    if (gm && lapNo == gm->totalLaps && textMesh) textMesh->gameObject().setActive(false);
}

const nw::WiringTable& InfoList::wiring() {
    static const auto w = nw::Wiring<InfoList>().ref(NW_NAMED(InfoList, textMesh));
    return w.table();
}

}  // namespace game
