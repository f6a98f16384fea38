// Layout conversions in single precision, in the order the formulas are written.
#include "game/ads/AppController_Quellix.h"

#include "platform/physics/Collider.h"

namespace game {

// Scales lengths between the reference layout and the current screen by plain proportion, and
// switches lists of objects or their colliders. Both directions read the same two size fields, so
// a value converted there and back returns to itself, up to rounding, only if the screen size has
// not changed in between.
int AppController_Quellix::screenWidth = 1280;
int AppController_Quellix::screenHeight = 720;

// On a screen 1920 wide, 128 becomes 128 * 100 / 1280 / 100 * 1920 = 192. The two 100s cancel on
// paper, but removing them can change the last bits of the result.
float AppController_Quellix::getMWidth(float p) {
    return p * 100.0f / 1280.0f / 100.0f * static_cast<float>(screenWidth);
}
float AppController_Quellix::getMHeight(float p) {
    return p * 100.0f / 720.0f / 100.0f * static_cast<float>(screenHeight);
}
// The inverse of getMWidth: 192 on a screen 1920 wide gives 128. The screen size is the divisor
// here, so it must not be zero.
float AppController_Quellix::getRWidth(float p) {
    return p * 100.0f / static_cast<float>(screenWidth) / 100.0f * 1280.0f;
}
float AppController_Quellix::getRHeight(float p) {
    return p * 100.0f / static_cast<float>(screenHeight) / 100.0f * 720.0f;
}

// `on` decides the direction: true activates the objects, false deactivates them. Empty references
// in the list are skipped.
void AppController_Quellix::ButtonsOff(const std::vector<nw::Ref<nw::GameObject>>& objects,
                                       bool on) {
    for (const auto& o : objects)
        if (o) o->setActive(on);
}

void AppController_Quellix::CollidersOff(const std::vector<nw::Ref<nw::GameObject>>& objects,
                                         bool on) {
    for (const auto& o : objects)
        if (o)
            if (auto* c = o->getComponent<nw::Collider>()) c->setEnabled(on);
}

}  // namespace game
