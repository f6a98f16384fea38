// Sound synthesis: tones with short attack/release envelopes, filtered noise, sweeps.
// Loops are whole numbers of their periods so they join without a click.
#include "platform/audio/Clips.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace nw {
namespace {

constexpr int kRate = 44100;

AudioClipPtr make(const std::string& name, float seconds,
                  const std::function<float(float, int)>& f) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = kRate;
    auto n = static_cast<size_t>(seconds * kRate);
    c->samples.resize(n);
    for (size_t i = 0; i < n; ++i)
        c->samples[i] = f(static_cast<float>(i) / kRate, static_cast<int>(i));
    return c;
}

// Rises over 5 ms and falls over the last `release` seconds.
float envelope(float t, float len, float release = 0.01f) {
    float a = std::min(1.0f, t / 0.005f);
    float r = std::min(1.0f, std::max(0.0f, (len - t) / release));
    return a * r;
}

float tone(float hz, float t) {
    return std::sin(2 * kPi * hz * t);
}

// Deterministic white noise.
float noise(int i) {
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffff) / 32767.5f - 1.0f;
}

AudioClipPtr build(const std::string& name) {
    if (name == "click")
        return make(name, 0.03f,
                    [](float t, int) { return 0.5f * tone(2000, t) * std::exp(-t * 150); });
    if (name == "bip")
        return make(name, kBipSeconds,
                    [](float t, int) { return 0.6f * tone(kBipHz, t) * envelope(t, kBipSeconds); });
    if (name == "beep")
        return make(name, 0.5f,
                    [](float t, int) { return 0.6f * tone(1760, t) * envelope(t, 0.5f, 0.05f); });
    if (name == "coin")
        return make(name, 0.25f, [](float t, int) {
            float hz = t < 0.08f ? 988 : 1319;  // B5 then E6
            return 0.45f * tone(hz, t) * envelope(t, 0.25f, 0.12f);
        });
    if (name == "crash") {
        float lp = 0;
        return make(name, 0.6f, [lp](float t, int i) mutable {
            lp += (noise(i) - lp) * 0.25f;
            return 0.9f * lp * std::exp(-t * 6) * envelope(t, 0.6f, 0.05f);
        });
    }
    if (name == "knock") {
        // A dull knock: a low thump under a short burst of darkened noise.
        float lp = 0;
        return make(name, 0.25f, [lp](float t, int i) mutable {
            lp += (noise(i + 7919) - lp) * 0.12f;
            const float thump = tone(70 - 60 * t, t) * std::exp(-t * 18);
            return (0.5f * thump + 0.9f * lp * std::exp(-t * 30)) * envelope(t, 0.25f, 0.05f);
        });
    }
    if (name == "nitroRoar") {
        // A loop: a low rumble with a flutter, under hiss. The tones make whole cycles in the
        // two seconds; the noise is cross-faded into its own start.
        constexpr float kLen = 2.0f, kFade = 0.1f;
        const auto n = static_cast<size_t>(kLen * kRate), fade = static_cast<size_t>(kFade * kRate);
        std::vector<float> hiss(n + fade);
        float lp = 0, hp = 0;
        for (size_t i = 0; i < hiss.size(); ++i) {
            const float w = noise(static_cast<int>(i) + 104729);
            lp += (w - lp) * 0.5f;
            hp += (lp - hp) * 0.05f;
            hiss[i] = lp - hp;
        }
        for (size_t i = 0; i < fade; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(fade);
            hiss[i] = hiss[i] * k + hiss[n + i] * (1 - k);
        }
        return make(name, kLen, [hiss](float t, int i) {
            const float flutter = 0.75f + 0.25f * tone(11, t);
            const float rumble = 0.5f * tone(45, t) + 0.3f * tone(67.5f, t) + 0.2f * tone(90, t);
            return 0.45f * flutter * rumble + 0.35f * hiss[static_cast<size_t>(i)];
        });
    }
    if (name == "engine")
        // 0.5 s of a 60 Hz buzz with harmonics: 30 whole periods.
        return make(name, 0.5f, [](float t, int) {
            return 0.3f * tone(60, t) + 0.15f * tone(120, t) + 0.08f * tone(180, t) +
                   0.05f * std::copysign(1.0f, tone(60, t));
        });
    if (name == "nitro") {
        float lp = 0;
        return make(name, 1.0f, [lp](float t, int i) mutable {
            lp += (noise(i) - lp) * 0.6f;
            return 0.5f * lp * envelope(t, 1.0f, 0.3f);
        });
    }
    if (name == "siren")
        // Wails between 650 and 1000 Hz twice a second; phase integrated so it stays smooth.
        return make(name, 2.0f, [phase = 0.0f](float t, int) mutable {
            float hz = 825 + 175 * std::sin(2 * kPi * 0.5f * t);
            phase += 2 * kPi * hz / kRate;
            return 0.4f * std::sin(phase);
        });
    if (name == "music") {
        // Four bars of a simple arpeggio at 120 bpm (8 s).
        static const float notes[] = {261.63f, 329.63f, 392.0f,  523.25f, 220.0f,  261.63f,
                                      329.63f, 440.0f,  174.61f, 220.0f,  261.63f, 349.23f,
                                      196.0f,  246.94f, 293.66f, 392.0f};
        return make(name, 8.0f, [](float t, int) {
            int step = static_cast<int>(t / 0.5f);
            float local = t - static_cast<float>(step) * 0.5f;
            float hz = notes[step % 16];
            float bass = 0.12f * tone(notes[(step / 4) * 4 % 16] / 2, t);
            return 0.25f * tone(hz, t) * std::exp(-local * 4) * envelope(local, 0.5f) + bass;
        });
    }
    return nullptr;
}

}  // namespace

AudioClipPtr synthClip(const std::string& name) {
    static std::map<std::string, AudioClipPtr> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    AudioClipPtr c = build(name);
    if (c) cache[name] = c;
    return c;
}

const std::vector<std::string>& synthClipNames() {
    static const std::vector<std::string> names = {"click",     "bip",   "beep",   "coin",
                                                   "crash",     "knock", "engine", "nitro",
                                                   "nitroRoar", "siren", "music"};
    return names;
}

}  // namespace nw
