// The squeal: a vibrato whistle and its inharmonic partner, with band-passed noise.
#include "platform/audio/TyreSqueal.h"

#include <algorithm>
#include <cmath>

namespace nw {

void TyreSqueal::render(float* out, int frames, int rate, float pitch) {
    const float target = std::clamp(slip, 0.0f, 1.0f);
    if (target <= 0 && level_ < 1e-4f) {  // gripping: nothing to hear, nothing to work out
        level_ = 0;
        std::fill(out, out + frames, 0.0f);
        return;
    }
    const float glide = synth::glideStep(0.05f, rate);
    const float hissTuning = synth::Filter::tuning(2600, rate);
    const float dt = 1.0f / static_cast<float>(rate);
    // Phases, not frequency times time: the whistle's frequency moves all the while.
    auto advance = [](float& phase, float cycles) {
        phase += cycles;
        phase -= std::floor(phase);
    };
    for (int i = 0; i < frames; ++i) {
        level_ += (target - level_) * glide;
        advance(vibrato_, 6.5f * dt);
        const float hz =
            (950 + 250 * level_) * std::max(0.25f, pitch) * (1 + 0.03f * synth::sine(1, vibrato_));
        advance(whistle_, hz * dt);
        advance(partner_, 2.13f * hz * dt);
        hiss_.feed(synth::noise(noiseAt_++), hissTuning, 0.3f);
        const float whistle = synth::sine(1, whistle_) + 0.35f * synth::sine(1, partner_);
        // Heard only past a little slip, then quickly to full.
        const float gain = level_ * level_ * (3 - 2 * level_);
        out[i] = gain * (0.3f * whistle + 0.25f * hiss_.band);
    }
}

}  // namespace nw
