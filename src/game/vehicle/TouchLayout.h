// The touch controls laid out as the player chose: each child control of this object at
// its saved place and size, the whole set sized by "TouchSize" and mirrored for the left
// hand ("TouchLeftHand"), inside the screen below its top strip (the clock, coins and
// pause) and clear of each other (TouchPlaces.h). Read from the store each time the
// controls are shown, so at every mission start; the pause panel's buttons change the
// size and the hand, the layout screen (TouchLayoutEditor) the places.
#pragma once

#include <vector>

#include "game/vehicle/TouchPlaces.h"
#include "platform/core/Component.h"
#include "platform/core/Wiring.h"
#include "platform/ui/UiRect.h"

namespace nw {
class Text;
}

namespace game {

class TouchLayout final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    // The height of the screen's top strip that the controls keep out of.
    float top = 0;

    void awake() override;
    void onEnable() override;

    // Buttons of the pause panel.
    void Mirror();
    void Bigger();
    void Smaller();

    // The controls, with the places the screen file gave them, in the order of the children.
    const std::vector<TouchControl>& controls();
    // The object of control `i` of controls().
    nw::GameObject& controlObject(size_t i) { return rects_.at(i)->gameObject(); }
    // Where the controls may be: the screen (this object's own rectangle) below the top strip.
    nw::Rect area() const;
    float screenWidth() const;
    // Lays the controls out from the store again.
    void apply();
    // Puts an element at `r`, its caption filling it.
    static void setPlace(nw::GameObject& o, const nw::Rect& r);
    // An element's caption (its own label, or its child's), shown or not; null when none.
    static nw::Text* caption(nw::GameObject& o);

private:
    void collect();
    bool collected_ = false;
    std::vector<TouchControl> controls_;
    std::vector<nw::UiRect*> rects_;
};

}  // namespace game
