// Building blocks for sounds made in code: a buffer that notes are added into (wrapping at
// its end, so a loop joins without a seam), oscillators, noise and envelopes.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace nw::synth {

struct Buffer {
    int rate;
    std::vector<float> samples;
    Buffer(int sampleRate, float seconds)
        : rate(sampleRate),
          samples(static_cast<size_t>(seconds * static_cast<float>(sampleRate))) {}
    size_t size() const { return samples.size(); }
    // Adds voice(t) for t in [0, seconds) from `start` seconds on; past the end it wraps.
    template <class Voice>
    void add(float start, float seconds, Voice&& voice) {
        if (samples.empty()) return;
        const auto first = static_cast<size_t>(start * static_cast<float>(rate));
        const auto n = static_cast<size_t>(seconds * static_cast<float>(rate));
        const float dt = 1.0f / static_cast<float>(rate);
        size_t at = first % samples.size();
        for (size_t i = 0; i < n; ++i) {
            samples[at] += voice(static_cast<float>(i) * dt);
            if (++at == samples.size()) at = 0;
        }
    }
};

// A sine from a table (linear between entries): music needs millions of them, and this is
// several times faster than std::sin at an error far under what a 16-bit sample holds.
inline float sine(float hz, float t) {
    constexpr int kSize = 4096;
    // An array, not a vector: nothing to destroy at exit while a worker may still render.
    static const std::array<float, kSize + 1> table = [] {
        std::array<float, kSize + 1> v{};
        for (int i = 0; i <= kSize; ++i)
            v[static_cast<size_t>(i)] =
                static_cast<float>(std::sin(2 * 3.14159265358979 * i / kSize));
        return v;
    }();
    const double cycles = static_cast<double>(hz) * static_cast<double>(t);
    const double at = (cycles - std::floor(cycles)) * kSize;
    const auto i = static_cast<size_t>(at);
    const auto f = static_cast<float>(at - static_cast<double>(i));
    return table[i] + (table[i + 1] - table[i]) * f;
}

// A band-limited saw and square from a few harmonics: bright but free of aliasing.
inline float saw(float hz, float t, int harmonics = 6) {
    float s = 0;
    for (int k = 1; k <= harmonics; ++k)
        s += sine(hz * static_cast<float>(k), t) / static_cast<float>(k);
    return 0.6f * s;
}
inline float square(float hz, float t, int harmonics = 4) {
    float s = 0;
    for (int k = 1; k <= 2 * harmonics; k += 2)
        s += sine(hz * static_cast<float>(k), t) / static_cast<float>(k);
    return 0.8f * s;
}

// Deterministic white noise, -1 to 1.
inline float noise(uint32_t i) {
    uint32_t h = i * 2654435761u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffff) / 32767.5f - 1.0f;
}

// Rises over `attack` seconds, decays at `decay` per second, and closes over the last 10 ms
// of `length`, so no note ends in a click.
inline float envelope(float t, float length, float attack, float decay) {
    const float a = attack > 0 ? std::fmin(1.0f, t / attack) : 1.0f;
    const float r = std::fmin(1.0f, std::fmax(0.0f, (length - t) / 0.01f));
    return a * r * std::exp(-decay * t);
}

// A state-variable filter (Chamberlin): low-, band- and high-pass of one input at once;
// stable below a sixth of the sample rate, where its tuning is kept.
struct Filter {
    float low = 0, band = 0;
    // The tuning for `hz`, worked out once a block rather than once a sample.
    static float tuning(float hz, int rate) {
        const float top = static_cast<float>(rate) / 6;
        return 2 * std::sin(3.14159265f * std::fmin(hz, top) / static_cast<float>(rate));
    }
    // Feeds one sample at tuning `f` and damping `damp` (2: no resonance, 0.1: ringing).
    void feed(float in, float f, float damp) {
        low += f * band;
        const float high = in - low - damp * band;
        band += f * high;
    }
};

// The share of the way to its target a value moves each sample to glide there with a time
// constant of `seconds`: parameters set once a frame glide instead of stepping.
inline float glideStep(float seconds, int rate) {
    return 1 - std::exp(-1 / (std::fmax(1e-4f, seconds) * static_cast<float>(rate)));
}

// Equal temperament: MIDI note number to hertz (69 is A4, 440 Hz).
inline float pitch(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

}  // namespace nw::synth
