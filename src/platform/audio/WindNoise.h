// The wind past a moving car: noise whose low-pass opens and whose level grows with the
// square of `speed` (metres a second, set by the car each frame), with slow gusts.
#pragma once

#include <cstdint>

#include "platform/audio/SoundGenerator.h"
#include "platform/audio/Synth.h"

namespace nw {

class WindNoise final : public SoundGenerator {
public:
    float speed = 0;
    static constexpr float kFullSpeed = 55;  // m/s (about 200 km/h): the wind at its loudest
    void render(float* out, int frames, int rate, float pitch) override;

private:
    float speed_ = 0;
    float t_ = 0;
    uint32_t noiseAt_ = 0x51edu;
    synth::Filter air_;
};

}  // namespace nw
