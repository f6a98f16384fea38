// The control-scheme buttons: touch pedals, steering wheel or tilt. Choosing one sets the
// vehicle physics package's mobile control mode and highlights that button.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"

namespace game {

class controlswitch final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    std::vector<nw::Ref<nw::GameObject>> controlbtn;  // three buttons, each with an image
    // Pictures: 0 to 2 the buttons highlighted, 3 to 5 the same buttons normal.
    std::vector<std::string> changeimage;

    void start() override;
    // 0 touch pedals, 1 steering wheel, 2 tilt; anything else changes nothing.
    void Switch(int i);

private:
    void show(int highlighted);
};

}  // namespace game
