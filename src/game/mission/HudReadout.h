// The driving read-outs of the mission screen: the car's speed, and the checkpoints passed
// of the route's total (hidden where the level has no checkpoints). Each reads over a dark
// backing of its own, so white road lines never swallow it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Text.h"

namespace game {

class HudReadout final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::Text> speedText;
    nw::Ref<nw::Text> checkpointText;

    void update() override;
    static std::string speedLabel(float kmh);
    static std::string checkpointLabel(int passed, int total);
};

}  // namespace game
