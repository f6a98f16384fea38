// Destroys its own object `DestoryTime` scaled seconds after its first frame.
#pragma once

#include "platform/core/Component.h"

namespace game {

class objectdestory final : public nw::Behaviour {
public:
    int DestoryTime = 0;

    void start() override;
};

}  // namespace game
