// Keyboard shortcuts for desktop players: Esc pauses and resumes the mission, R puts the
// car back on its wheels, as the on-screen buttons do. A window restored after a minimise
// opens the pause panel.
#pragma once

#include "game/objects/RouteReset.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class MissionKeys final : public nw::Behaviour {
public:
    void update() override;

private:
    void awake() override;

    nw::Ref<RouteReset> button;      // the screen's R button, found on the first R
    long seenReturns = 0;            // the engine's window-return count last acted on
    bool pauseUnderLayout_ = false;  // the touch layout screen covered the pause panel last frame
};

}  // namespace game
