// A per-frame timer rather than a delayed destroy: it only counts frames the object is live.
#include "game/objects/destroyAfter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void destroyAfter::update() {
    timer += nw::Time::deltaTime();
    if (timer >= destroyTime) nw::destroy(gameObject());
}

const nw::WiringTable& destroyAfter::wiring() {
    static const auto w = nw::Wiring<destroyAfter>().value(NW_NAMED(destroyAfter, destroyTime));
    return w.table();
}

}  // namespace game
