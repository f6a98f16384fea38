// The highlighting package's component: an outline in one colour drawn around every mesh
// of its object and children, on top of the scene. Only a constant highlight, switched on
// at once, is offered.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace nw {

class Highlighter final : public Behaviour {
public:
    float outlineWidth = 3;  // pixels at a 720-pixel-high frame; scales with the frame

    // Start-up: safe to call more than once (a controller calls it from its own start).
    void initialize() { ready_ = true; }
    void constantOnImmediate(Color c) {
        initialize();
        color_ = c;
        on_ = true;
    }
    void constantOff() { on_ = false; }
    bool isOn() const { return ready_ && on_; }
    Color color() const { return color_; }

    void start() override { initialize(); }

private:
    bool ready_ = false;
    bool on_ = false;
    Color color_{0, 1, 1, 1};
};

}  // namespace nw
