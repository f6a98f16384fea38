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

}  // namespace game
