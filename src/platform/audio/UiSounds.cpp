// Short clips built from sines with quick decays; every one starts and ends at silence.
#include "platform/audio/UiSounds.h"

#include <map>
#include <memory>

#include "platform/audio/Synth.h"

namespace nw {
namespace {

using synth::envelope;
using synth::pitch;
using synth::sine;

constexpr int kRate = 44100;

// A bell: a sine with a slightly sharp octave and a quieter fifth above, ringing out.
void bell(synth::Buffer& b, float at, int note, float level, float ring) {
    const float hz = pitch(note);
    b.add(at, ring, [=](float t) {
        return level * envelope(t, ring, 0.002f, 5) *
               (sine(hz, t) + 0.35f * sine(2.01f * hz, t) + 0.15f * sine(3 * hz, t));
    });
}

AudioClipPtr finish(const std::string& name, synth::Buffer&& b) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = kRate;
    c->samples = std::move(b.samples);
    return c;
}

AudioClipPtr build(const std::string& name) {
    if (name == "button") {
        // A wooden tap: a quick drop from 1400 to 700 Hz over 60 ms, with a faint body.
        synth::Buffer b(kRate, 0.07f);
        b.add(0, 0.07f, [](float t) {
            const float phase = 2 * kPi * (700 * t + 700.0f / 60.0f * (1 - std::exp(-60 * t)));
            return envelope(t, 0.07f, 0.001f, 55) * (0.45f * std::sin(phase) + 0.1f * sine(220, t));
        });
        return finish(name, std::move(b));
    }
    if (name == "claim") {
        // C6 E6 G6 C7, 70 ms apart, the last one ringing longest.
        synth::Buffer b(kRate, 0.8f);
        const int notes[] = {84, 88, 91, 96};
        for (int i = 0; i < 4; ++i)
            bell(b, 0.07f * static_cast<float>(i), notes[i], 0.18f, i == 3 ? 0.58f : 0.3f);
        return finish(name, std::move(b));
    }
    if (name == "purchase") {
        // A low thud of the drawer, then two bright chimes: the till rings.
        synth::Buffer b(kRate, 0.75f);
        b.add(0, 0.12f,
              [](float t) { return 0.4f * sine(110, t) * envelope(t, 0.12f, 0.002f, 30); });
        bell(b, 0.06f, 88, 0.2f, 0.3f);
        bell(b, 0.16f, 93, 0.22f, 0.54f);
        return finish(name, std::move(b));
    }
    return nullptr;
}

}  // namespace

AudioClipPtr uiSound(const std::string& name) {
    static std::map<std::string, AudioClipPtr> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    AudioClipPtr c = build(name);
    if (c) cache[name] = c;
    return c;
}

}  // namespace nw
