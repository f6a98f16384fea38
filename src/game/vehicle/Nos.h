// Boost pads: driving over a pad tagged "Nos" holds the nitro button down for 5 seconds
// whatever the player does, then fills the bar. Each pad serves once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/render/Material.h"

namespace game {

class Nos final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::GameObject> nosbtn;
    nw::MaterialPtr activmat;
    bool once = false;
    bool once1 = false;

    void start() override;
    void update() override;
    void onTriggerEnter(nw::Collider& other) override;
    void wait();

private:
    void press(bool on);
};

}  // namespace game
