// Pointer events of the interface, run at the frame's input step (after the input state
// is updated): hover and press looks, clicks (press and release on the same button while
// it can be clicked) and InputState::pointerOverUI. The mouse's left button is the
// pointer; with touches, the first touch is. Works headless too (scripted taps).
#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace nw {

class Engine;

class UiEventSystem final : public EngineSystem {
public:
    explicit UiEventSystem(Engine& engine) : engine_(engine) {}
    void beginFrame() override;
    int clicks() const { return clicks_; }

private:
    Engine& engine_;
    Ref<Button> pressed_;
    Ref<Button> hovered_;
    int clicks_ = 0;
};

}  // namespace nw
