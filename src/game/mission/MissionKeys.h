// Keyboard shortcuts for desktop players: Esc pauses and resumes the mission, R puts the
// car back on its wheels, as the on-screen buttons do.
#pragma once

#include "platform/core/Component.h"

namespace game {

class MissionKeys final : public nw::Behaviour {
public:
    void update() override;
};

}  // namespace game
