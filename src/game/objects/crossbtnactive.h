// A close button that shows up late: activates `cross` `time` scaled seconds after the first
// frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class crossbtnactive final : public nw::Behaviour {
public:
    nw::Ref<nw::GameObject> cross;
    int time = 0;

    void start() override;
    void wait();
};

}  // namespace game
