// An ad-loading panel that removes itself 0.3 seconds after it shows.
#pragma once

#include "platform/core/Component.h"

namespace game {

class DestroyAdsLoadPannel final : public nw::Behaviour {
public:
    void onEnable() override;
};

}  // namespace game
