// A checkpoint of a mission route: counts the player's pass once, reveals the next one,
// and in checkpoint missions declares success at the last.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace game {

class checkpoint final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    // 0: this checkpoint's marker, hidden on pass; 1: the next checkpoint, revealed.
    std::vector<nw::Ref<nw::GameObject>> Checkpoints;
    nw::Ref<nw::GameObject> Sound;
    nw::Ref<nw::GameObject> particles;

    void onTriggerEnter(nw::Collider& other) override;
    void win();
};

}  // namespace game
