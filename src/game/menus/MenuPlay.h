// The main menu's play button until the garage and level list exist: loads the mission
// once, behind the loading panel, and the exit button.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Wiring.h"
#include "platform/ui/Button.h"
#include "platform/ui/LoadingBar.h"

namespace game {

class MenuPlay final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::GameObject> Loading;
    nw::Ref<nw::LoadingBar> bar;
    nw::Ref<nw::Button> playButton;

    void Play();
    void EXIT();
};

}  // namespace game
