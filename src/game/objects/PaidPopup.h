// The coin bonus pop-up says what was paid: every handler on the car that pays for the same
// bonus adds to the balance in the step the pop-up comes on, so the pop-up shows the rise
// of the balance since it came on, as counted on its first frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace game {

class PaidPopup final : public nw::Behaviour {
public:
    void onEnable() override;
    void update() override;

private:
    int before_ = 0;
    bool shown_ = false;
};

}  // namespace game
