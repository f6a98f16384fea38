// The splash scene's switcher: clears the "Reset" key, then loads the main menu after
// `time` seconds of scaled time.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Wiring.h"

namespace game {

class SceneSwitch_Quellix final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    int time = 0;
    void start() override;
    void Switch();
};

}  // namespace game
