// The engine note's layers, mixed per sample; revs and load glide so a gear change or a
// lifted throttle sweeps instead of stepping.
#include "platform/audio/EngineNote.h"

#include <algorithm>
#include <cmath>

namespace nw {

void EngineNote::render(float* out, int frames, int rate, float pitch) {
    const float targetHz = idleHz * std::max(0.05f, pitch);
    const float targetLoad = std::clamp(load, 0.0f, 1.0f);
    if (hz_ < 0) hz_ = targetHz;
    const float revGlide = synth::glideStep(0.03f, rate), loadGlide = synth::glideStep(0.08f, rate);
    const float combustionTuning = synth::Filter::tuning(1800, rate);
    // The burst falls to e^-5 over one firing.
    const float burstFade = std::exp(-5 * targetHz / static_cast<float>(rate));
    // Tuned to where the revs are headed: they get there within the block or two.
    const float intakeTuning =
        synth::Filter::tuning(std::clamp(8 * targetHz, 300.0f, 3500.0f), rate);
    for (int i = 0; i < frames; ++i) {
        hz_ += (targetHz - hz_) * revGlide;
        load_ += (targetLoad - load_) * loadGlide;
        phase_ += hz_ / static_cast<float>(rate);
        if (phase_ >= 2) phase_ -= 2;
        // Each firing (each whole cycle) starts a burst that dies away.
        if (std::floor(phase_) != std::floor(lastPhase_)) burst_ = 1;
        lastPhase_ = phase_;
        burst_ *= burstFade;
        const float bright = 0.3f + 0.7f * load_;
        // Firing tone: a saw-like stack whose upper harmonics grow with the load, each
        // harmonic from the two before it (sin kx = 2 cos x sin (k-1)x - sin (k-2)x).
        const float s1 = synth::sine(1, phase_), c1 = synth::sine(1, phase_ + 0.25f);
        float prev = 0, cur = s1, tone = s1, weight = 1;
        for (int k = 2; k <= 6; ++k) {
            const float next = 2 * c1 * cur - prev;
            prev = cur;
            cur = next;
            weight *= bright;
            tone += weight * cur / static_cast<float>(k);
        }
        const float rumble = synth::sine(0.5f, phase_);
        const float noise = synth::noise(noiseAt_++);
        combustion_.feed(noise, combustionTuning, 1.4f);
        const float burst = combustion_.low * burst_ * (0.25f + 0.75f * load_);
        // The intake: noise rung near the eighth harmonic, loud only with the throttle open.
        intake_.feed(noise, intakeTuning, 0.5f);
        const float roar = intake_.band * load_;
        // Peaks near 0.5 at full load: room above it for the tyres, a crash and the music.
        out[i] =
            0.5f * ((0.22f + 0.14f * load_) * tone + 0.22f * rumble + 0.35f * burst + 0.12f * roar);
    }
}

}  // namespace nw
