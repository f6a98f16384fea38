// The layout screen of the touch controls: the controls shown over the game (or the menu),
// each dragged to a new place with a finger or the mouse and resized by a second finger's
// pinch or with SIZE - and SIZE + (the control touched last), kept inside the controls' area and
// never dropped on another; DEFAULTS puts back the screen file's places and sizes, DONE goes back.
// Every change is saved at once (TouchPlaces.h). It shows stand-ins dressed as the controls of the
// TouchLayout it edits, so it works where those controls are hidden (paused) or never shown (the
// menu). While open it takes the screen: the panels beside it hide and come back on DONE as they
// were.
#pragma once

#include <utility>
#include <vector>

#include "game/vehicle/TouchLayout.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/math/Math.h"

namespace game {

class TouchLayoutEditor final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<TouchLayout> layout;
    // One stand-in for each of the layout's controls, in its order.
    std::vector<nw::Ref<nw::GameObject>> stands;

    void update() override;

    // Buttons.
    void Open();
    void Done();
    void Defaults();
    void Bigger();
    void Smaller();

    // The control being dragged or touched last (an index of the layout's), or -1.
    int selected() const { return selected_; }
    // Where the stand-ins stand now, in the layout's order.
    const std::vector<nw::Rect>& placed() const { return rects_; }

private:
    void resize(int step);
    void moveTo(int i, nw::Vec2 centre);
    void arrange(int pinned);
    void save();
    void capture();  // the stand-ins' places into setup_, unsaved
    int ownSize(int i) const;
    void pinch(int i, int size);
    void show();
    int standAt(nw::Vec2 reference) const;

    TouchSetup setup_;
    std::vector<nw::Rect> rects_;
    std::vector<std::pair<nw::Ref<nw::GameObject>, nw::Vec3>> hidden_;
    std::vector<nw::Color> colors_;
    int selected_ = -1;
    int dragging_ = -1;
    nw::Vec2 grab_;
    float pinchFrom_ = 0;  // the fingers' spread as the pinch began, 0 when none
    int pinchSize_ = 100;
};

}  // namespace game
