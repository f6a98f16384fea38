// Button order (pedals, wheel, tilt) differs from the package's numbering (pedals, tilt,
// wheel), hence the table.
#include "game/vehicle/controlswitch.h"

#include "platform/packages/PhysicsSettings.h"
#include "platform/ui/Image.h"

namespace game {

// Lets three buttons choose the physics package's mobile control mode and shows which one is
// chosen. Switch() checks the index, writes the mode and then has show() swap the pictures. At the
// start only the pictures are set, so the first button is highlighted while the package's mode
// stays as it was.
void controlswitch::start() {
    show(0);
}

void controlswitch::show(int highlighted) {
    for (size_t b = 0; b < controlbtn.size() && b < 3; ++b) {
        // With button 1 chosen, the three buttons take pictures 3, 1 and 5.
        size_t picture = static_cast<int>(b) == highlighted ? b : b + 3;
        if (!controlbtn[b] || picture >= changeimage.size()) continue;
        if (auto* img = controlbtn[b]->getComponent<nw::Image>())
            img->sprite = changeimage[picture];
    }
}

void controlswitch::Switch(int i) {
    static const nw::MobileController modes[] = {nw::MobileController::TouchScreen,
                                                 nw::MobileController::SteeringWheel,
                                                 nw::MobileController::Gyro};
    // Guards the table lookup below.
    if (i < 0 || i > 2) return;
    nw::physicsSettings().mobileController = modes[i];
    show(i);
}

const nw::WiringTable& controlswitch::wiring() {
    static const auto w = nw::Wiring<controlswitch>()
                              .list(NW_NAMED(controlswitch, controlbtn))
                              .value(NW_NAMED(controlswitch, changeimage))
                              .op(NW_NAMED(controlswitch, Switch));
    return w.table();
}

}  // namespace game
