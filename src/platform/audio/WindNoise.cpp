// The wind: low-passed noise, brighter and louder with speed.
#include "platform/audio/WindNoise.h"

#include <algorithm>
#include <cmath>

namespace nw {

void WindNoise::render(float* out, int frames, int rate, float) {
    const float target = std::clamp(speed / kFullSpeed, 0.0f, 1.0f);
    if (target <= 0 && speed_ < 1e-4f) {  // standing still: no wind
        speed_ = 0;
        std::fill(out, out + frames, 0.0f);
        return;
    }
    const float glide = synth::glideStep(0.2f, rate);
    const float tuning = synth::Filter::tuning(250 + 2200 * target, rate);
    const float dt = 1.0f / static_cast<float>(rate);
    for (int i = 0; i < frames; ++i) {
        speed_ += (target - speed_) * glide;
        t_ += dt;
        if (t_ > 100) t_ -= 100;  // whole cycles of both gusts
        const float gust = 1 + 0.2f * synth::sine(0.31f, t_) + 0.1f * synth::sine(0.77f, t_);
        air_.feed(synth::noise(noiseAt_++), tuning, 1.2f);
        out[i] = 0.5f * speed_ * speed_ * gust * air_.low;
    }
}

}  // namespace nw
