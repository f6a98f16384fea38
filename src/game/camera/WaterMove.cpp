// Texture offset from the scaled clock.
#include "game/camera/WaterMove.h"

#include "platform/core/Time.h"

namespace game {

void WaterMove::fixedUpdate() {
    float t = nw::Time::time();
    offset = t * scrollSpeed;
    offset2 = t * scrollSpeed2;
    if (material) material->textureOffset = {offset2, -offset};
}

}  // namespace game
