// The engine's delayed destroy does the waiting.
#include "game/objects/objectdestory.h"

#include "platform/core/GameObject.h"

namespace game {

void objectdestory::start() {
    nw::destroy(gameObject(), static_cast<float>(DestoryTime));
}

}  // namespace game
