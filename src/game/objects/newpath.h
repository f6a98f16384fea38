// A trigger that adds a scene piece the first time the player drives through it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Wiring.h"

namespace game {

class newpath final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Template perfeb;
    nw::Ref<nw::GameObject> pos;

    void onTriggerEnter(nw::Collider& other) override;
};

}  // namespace game
