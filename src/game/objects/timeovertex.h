// The time-over message: once the clock on `text[0]` has run out, `text[1]` grows to full
// size and `text[2]` is switched off.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace game {

class timeovertex final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    std::vector<nw::Ref<nw::GameObject>> text;  // clock, message, what the message replaces

    void update() override;

private:
    bool warned = false;
};

}  // namespace game
