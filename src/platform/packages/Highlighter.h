// The highlighting package's component: an outline in one colour drawn around every mesh
// of its object and children, on top of the scene. Only a constant highlight, switched on
// at once, is offered; the drawing is the renderer's Outline, which it switches.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/render/Outline.h"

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
        show();
    }
    void constantOff() {
        on_ = false;
        show();
    }
    bool isOn() const { return ready_ && on_; }
    Color color() const { return color_; }

    void start() override { initialize(); }
    // A disabled highlighter shows no outline.
    void onEnable() override {
        if (outline_) show();
    }
    void onDisable() override {
        if (outline_) outline_->setEnabled(false);
    }

private:
    // The renderer's outline on this object, made on first use, following the switch.
    void show() {
        if (!outline_) {
            Outline* o = getComponent<Outline>();
            outline_ = o ? o : &gameObject().addComponent<Outline>();
        }
        outline_->color = color_;
        outline_->width = outlineWidth;
        outline_->setEnabled(isOn() && enabled());
    }
    bool ready_ = false;
    bool on_ = false;
    Color color_{0, 1, 1, 1};
    Ref<Outline> outline_;
};

}  // namespace nw
