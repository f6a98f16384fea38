// Tyres squealing as they slide: a wavering whistle near 1 kHz over a band of hiss, rising a
// little in pitch and much in volume with `slip` (0 gripping, 1 sliding hard), which the car
// sets each frame from its wheels.
#pragma once

#include <cstdint>

#include "platform/audio/SoundGenerator.h"
#include "platform/audio/Synth.h"

namespace nw {

class TyreSqueal final : public SoundGenerator {
public:
    float slip = 0;
    void render(float* out, int frames, int rate, float pitch) override;

private:
    float level_ = 0;
    float vibrato_ = 0, whistle_ = 0, partner_ = 0;  // cycles, in [0, 1)
    uint32_t noiseAt_ = 0x9e37u;
    synth::Filter hiss_;
};

}  // namespace nw
