// Checkpoint passes. The trigger's own box collider goes at once (not at the end of the
// frame), so a car whose several colliders enter together still counts one pass.
#include "game/objects/checkpoint.h"

#include "game/mission/GameManager.h"
#include "game/progress/Keys.h"
#include "game/progress/SceneHelpers.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/store/PrefStore.h"

namespace game {

namespace {
// Counts a pass, retires the gate's collider, then either reveals the next checkpoint or starts
// the win. Disabling the collider is what blocks a second count, as `onTriggerEnter` tests that
// flag.
void removeBoxCollider(nw::GameObject& o) {
    if (auto* box = o.getComponent<nw::BoxCollider>()) {
        box->setEnabled(false);
        nw::destroy(*box);
    }
}
}  // namespace

void checkpoint::onTriggerEnter(nw::Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    if (auto* box = getComponent<nw::BoxCollider>(); !box || !box->enabled()) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    playAudio(Sound);
    gm->CollectCheckPoint += 1;
    removeBoxCollider(gameObject());
    // With a total of 4, the fourth pass enters here and returns before any reveal; mode 1 always
    // carries on to the next checkpoint.
    if (nw::prefs().getInt(keys::Mode) != 1 && gm->totalcheckpoint == gm->CollectCheckPoint) {
        setActive(particles, true);
        // Set now, not in `win`, because a broken part's delayed failure checks this flag during
        // the five seconds.
        gm->win = true;
        transform().setLocalScale({0, 0, 0});
        invoke(&checkpoint::win, 5);
        return;
    }
    if (Checkpoints.size() > 0) setActive(Checkpoints[0], false);
    if (Checkpoints.size() > 1) setActive(Checkpoints[1], true);
}

void checkpoint::win() {
    if (GameManager* gm = GameManager::instance.get()) gm->MissionComplete();
}

const nw::WiringTable& checkpoint::wiring() {
    static const auto w = nw::Wiring<checkpoint>()
                              .list(NW_NAMED(checkpoint, Checkpoints))
                              .ref(NW_NAMED(checkpoint, Sound))
                              .ref(NW_NAMED(checkpoint, particles));
    return w.table();
}

}  // namespace game
