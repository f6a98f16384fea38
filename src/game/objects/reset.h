// On the player vehicle: "Reset" triggers are save points; the latest one is where a
// continued mission puts the vehicle (and its chaser) back.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class reset final : public nw::Behaviour {
public:
    nw::Ref<nw::GameObject> Savepoint;

    void onTriggerEnter(nw::Collider& other) override;
};

}  // namespace game
