// Each showing schedules its own hide; an earlier one still pending fires as well.
#include "game/objects/objdisable.h"

#include "platform/core/GameObject.h"

namespace game {

void objdisable::onEnable() {
    invoke(&objdisable::wait, static_cast<float>(time));
}

void objdisable::wait() {
    gameObject().setActive(false);
}

const nw::WiringTable& objdisable::wiring() {
    static const auto w = nw::Wiring<objdisable>().value(NW_NAMED(objdisable, time));
    return w.table();
}

}  // namespace game
