// A scene control that hides the ad area `ads`.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class adsoff final : public nw::Behaviour {
public:
    nw::Ref<nw::GameObject> ads;

    void adsfalse();
};

}  // namespace game
