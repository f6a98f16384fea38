// The checkpoint chain is scene data; this only reads the link.
#include "game/racing/LapTriggerScript.h"

namespace game {

nw::Transform* nextCheckPoint(nw::GameObject& volume) {
    auto* link = volume.getComponent<LapTriggerScript>();
    if (!link || !link->nextTrigger) return nullptr;
    return &link->nextTrigger->transform();
}

const nw::WiringTable& LapTriggerScript::wiring() {
    static const auto w =
        nw::Wiring<LapTriggerScript>().ref(NW_NAMED(LapTriggerScript, nextTrigger));
    return w.table();
}

}  // namespace game
