// The input state as an engine service: made on first use and advanced at the frame's
// input step.
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace nw {

InputState& Engine::input() {
    if (InputState* in = services().find<InputState>()) return *in;
    InputState& in = services().provide(std::make_unique<InputState>());
    inputStep_ = [&in](float unscaledDt) { in.beginFrame(unscaledDt); };
    return in;
}

}  // namespace nw
