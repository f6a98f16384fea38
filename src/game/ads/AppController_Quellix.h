// Sizes between the 1280 by 720 reference layout and the real screen, and switching groups
// of objects or their colliders on and off.
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

struct AppController_Quellix {
    // The real screen, in pixels (the front end keeps it current).
    static int screenWidth;
    static int screenHeight;

    static float getMWidth(float p);
    static float getMHeight(float p);
    static float getRWidth(float p);
    static float getRHeight(float p);
    static void ButtonsOff(const std::vector<nw::Ref<nw::GameObject>>& objects, bool on);
    static void CollidersOff(const std::vector<nw::Ref<nw::GameObject>>& objects, bool on);
};

}  // namespace game
