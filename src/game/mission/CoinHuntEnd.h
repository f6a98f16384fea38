// The pause panel's way out of a coin hunt: shown only in coin hunt, it resumes play and
// ends the hunt through the failure panel, which shows the haul and the best one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Wiring.h"

namespace game {

class CoinHuntEnd final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    void onEnable() override;
    void EndHunt();
};

}  // namespace game
