// Lets a level bring its own orbit camera: hands `cam` to the mission controller before the
// first frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class camactive final : public nw::Behaviour {
public:
    nw::Ref<nw::GameObject> cam;

    void start() override;
};

}  // namespace game
