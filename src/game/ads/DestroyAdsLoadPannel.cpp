// Self-removing loading panel.
#include "game/ads/DestroyAdsLoadPannel.h"

#include "platform/core/GameObject.h"

namespace game {

void DestroyAdsLoadPannel::onEnable() {
    nw::destroy(gameObject(), 0.3f);
}

}  // namespace game
