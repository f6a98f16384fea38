// A car engine's note, made as it plays: the firing tone with its harmonics (brighter under
// load), the crankshaft's rumble an octave below, a burst of combustion noise with each
// firing and the intake's roar, which opens with the throttle. The firing frequency is
// `idleHz` times the playing source's pitch, so it follows the revs as the car sets that
// pitch from its rpm; `load` (0 coasting to 1 full throttle) is set by the car each frame.
#pragma once

#include <cstdint>

#include "platform/audio/SoundGenerator.h"
#include "platform/audio/Synth.h"

namespace nw {

class EngineNote final : public SoundGenerator {
public:
    float idleHz = 55;  // firing frequency at pitch 1
    float load = 0;
    void render(float* out, int frames, int rate, float pitch) override;

private:
    float phase_ = 0;  // firing cycles, kept in [0, 2) so the half-frequency rumble is smooth
    float lastPhase_ = 0;
    float burst_ = 0;  // the combustion burst's envelope
    float hz_ = -1, load_ = 0;
    uint32_t noiseAt_ = 0;
    synth::Filter combustion_, intake_;
};

}  // namespace nw
