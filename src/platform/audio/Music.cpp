// The tracks, written as a small step sequencer: per bar a chord, and per instrument a
// pattern of sixteen steps. Digits pick a tone of the bar's chord (0 root, 1 third, 2 fifth,
// 3 and 4 the root and third an octave up), 'x' is a drum hit, anything else a rest. Music is
// rendered at 22.05 kHz: it has nothing above that needs more, and it costs half.
#include "platform/audio/Music.h"

#include <array>
#include <map>
#include <memory>
#include <thread>

#include "platform/audio/Synth.h"

namespace nw {
namespace {

using synth::Buffer;
using synth::envelope;
using synth::pitch;
using synth::sine;

constexpr int kRate = 22050;

struct Song {
    float bpm;
    std::vector<std::array<int, 3>> chords;  // one per bar, MIDI notes
    const char* kick;
    const char* snare;
    const char* hat;
    const char* bass;  // an octave under the chord
    const char* arp;
    std::vector<const char*> lead;  // one pattern per bar, repeated; empty: no lead
    float pad, arpLevel, leadLevel, bassLevel, drums;
};

int tone(const std::array<int, 3>& chord, char step) {
    const int i = step - '0';
    return i < 3 ? chord[static_cast<size_t>(i)] : chord[static_cast<size_t>(i - 3)] + 12;
}

bool isTone(char c) {
    return c >= '0' && c <= '4';
}

// How long a note rings: until the next step that is not '-', at most to the bar's end.
int heldSteps(const char* pattern, int step) {
    int n = 1;
    while (step + n < 16 && pattern[step + n] == '-') ++n;
    return n;
}

void kick(Buffer& b, float at, float level) {
    b.add(at, 0.3f, [level](float t) {
        const float phase = 2 * kPi * (45 * t + 75.0f / 30.0f * (1 - std::exp(-30 * t)));
        return level * std::sin(phase) * envelope(t, 0.3f, 0.002f, 7);
    });
}

void snare(Buffer& b, float at, float level, uint32_t seed) {
    b.add(at, 0.22f, [level, seed](float t) {
        const auto i = seed + static_cast<uint32_t>(t * kRate);
        return level * (0.6f * synth::noise(i) * envelope(t, 0.22f, 0.001f, 20) +
                        0.4f * sine(185, t) * envelope(t, 0.22f, 0.001f, 28));
    });
}

void hat(Buffer& b, float at, float level, uint32_t seed) {
    b.add(at, 0.06f, [level, seed](float t) {
        const auto i = seed + static_cast<uint32_t>(t * kRate);
        return level * (synth::noise(i) - synth::noise(i + 1)) * 0.5f *
               envelope(t, 0.06f, 0.001f, 70);
    });
}

void bass(Buffer& b, float at, float len, int note, float level) {
    const float hz = pitch(note);
    b.add(at, len,
          [=](float t) { return level * synth::saw(hz, t, 5) * envelope(t, len, 0.005f, 3); });
}

void pluck(Buffer& b, float at, float len, int note, float level) {
    const float hz = pitch(note);
    b.add(at, len,
          [=](float t) { return level * synth::square(hz, t, 3) * envelope(t, len, 0.003f, 7); });
}

void lead(Buffer& b, float at, float len, int note, float level) {
    const float hz = pitch(note);
    b.add(at, len, [=](float t) {
        const float vibrato = 1 + 0.004f * std::sin(2 * kPi * 5.5f * t) * std::fmin(1.0f, t * 3);
        return level * synth::saw(hz * vibrato, t, 3) * envelope(t, len, 0.02f, 1.5f);
    });
}

void pad(Buffer& b, float at, float len, int note, float level) {
    const float hz = pitch(note);
    b.add(at, len, [=](float t) {
        const float rise = std::fmin(1.0f, t / 0.35f) * std::fmin(1.0f, (len - t) / 0.3f);
        return level * rise *
               (sine(hz, t) + 0.5f * sine(2.003f * hz, t) + 0.25f * sine(2.997f * hz, t));
    });
}

AudioClipPtr render(const std::string& name, const Song& s) {
    const float step = 60.0f / s.bpm / 4;  // a sixteenth
    const float bar = 16 * step;
    Buffer buf(kRate, bar * static_cast<float>(s.chords.size()));
    uint32_t seed = 1;
    for (size_t n = 0; n < s.chords.size(); ++n) {
        const auto& chord = s.chords[n];
        const float barStart = bar * static_cast<float>(n);
        if (s.pad > 0)
            for (int note : chord) pad(buf, barStart, bar * 1.05f, note, s.pad);
        const char* melody = s.lead.empty() ? nullptr : s.lead[n % s.lead.size()];
        for (int i = 0; i < 16; ++i) {
            const float at = barStart + step * static_cast<float>(i);
            seed += 7919;
            if (s.kick[i] == 'x') kick(buf, at, s.drums);
            if (s.snare[i] == 'x') snare(buf, at, 0.5f * s.drums, seed);
            if (s.hat[i] == 'x') hat(buf, at, 0.5f * s.drums, seed * 3);
            if (isTone(s.bass[i]))
                bass(buf, at, step * static_cast<float>(heldSteps(s.bass, i)) * 0.95f,
                     tone(chord, s.bass[i]) - 12, s.bassLevel);
            if (isTone(s.arp[i]))
                pluck(buf, at, step * 1.8f, tone(chord, s.arp[i]) + 12, s.arpLevel);
            if (melody && isTone(melody[i]))
                lead(buf, at, step * static_cast<float>(heldSteps(melody, i)),
                     tone(chord, melody[i]) + 12, s.leadLevel);
        }
    }
    // Keep the loudest moment at 0.8: the mixer's source volume sets the level under effects.
    float peak = 0;
    for (float v : buf.samples) peak = std::fmax(peak, std::fabs(v));
    const float gain = peak > 0 ? 0.8f / peak : 0;
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = kRate;
    clip->samples = std::move(buf.samples);
    for (float& v : clip->samples) v *= gain;
    return clip;
}

const std::map<std::string, Song>& songs() {
    // A minor, F, C, G: a calm round for the menus, no snare.
    static const std::map<std::string, Song> all = {
        {"menu",
         {92,
          {{57, 60, 64},
           {53, 57, 60},
           {55, 60, 64},
           {55, 59, 62},
           {57, 60, 64},
           {53, 57, 60},
           {55, 59, 62},
           {56, 59, 64}},
          "x.......x.......",
          "................",
          "....x.......x...",
          "0---------------",
          "0.1.2.3.4.3.2.1.",
          {},
          0.05f,
          0.09f,
          0,
          0.22f,
          0.35f}},
        // E minor, C, G, D at 126 bpm: four on the floor, pumping bass, a riff on top.
        {"drive1",
         {126,
          {{52, 55, 59},
           {48, 52, 55},
           {55, 59, 62},
           {50, 54, 57},
           {52, 55, 59},
           {48, 52, 55},
           {55, 59, 62},
           {50, 54, 57}},
          "x...x...x...x...",
          "....x.......x...",
          "..x...x...x...xx",
          "0.03.0.00.03.0.2",
          "................",
          {"3-.2.1..0--.1.2.", "1-.0.2..3---.4-.", "3-.2.1..0--.1.2.", "4--.3.2.1---0---"},
          0.025f,
          0,
          0.12f,
          0.26f,
          0.8f}},
        // D minor, B flat, F, C at 140 bpm: broken beat, running sixteenths.
        {"drive2",
         {140,
          {{50, 53, 57},
           {46, 50, 53},
           {53, 57, 60},
           {48, 52, 55},
           {50, 53, 57},
           {46, 50, 53},
           {53, 57, 60},
           {52, 55, 59}},
          "x.....x...x.....",
          "....x.......x..x",
          "x.x.x.x.x.x.x.x.",
          "0..0..3.0..2..1.",
          "0123432101234321",
          {},
          0.02f,
          0.06f,
          0,
          0.26f,
          0.75f}},
    };
    return all;
}

}  // namespace

std::shared_future<AudioClipPtr> musicTrackLater(const std::string& name) {
    // Asked for on the main thread only; each track is rendered once, by its own worker,
    // which reads nothing but the (constant) songs and writes only its own clip.
    static std::map<std::string, std::shared_future<AudioClipPtr>> started;
    if (auto it = started.find(name); it != started.end()) return it->second;
    std::promise<AudioClipPtr> promise;
    std::shared_future<AudioClipPtr> later = promise.get_future().share();
    auto song = songs().find(name);
    if (song == songs().end()) {
        promise.set_value(nullptr);
        return later;
    }
    started[name] = later;
#ifdef __EMSCRIPTEN__
    // The page has no threads: rendered now, on first ask.
    promise.set_value(render(name, song->second));
#else
    // Detached: a process that ends while a track is still rendering does not wait for it.
    std::thread([name, s = song->second, p = std::move(promise)]() mutable {
        p.set_value(render(name, s));
    }).detach();
#endif
    return later;
}

AudioClipPtr renderMusicTrack(const std::string& name) {
    auto song = songs().find(name);
    return song == songs().end() ? nullptr : render(name, song->second);
}

AudioClipPtr musicTrack(const std::string& name) {
    return musicTrackLater(name).get();
}

const std::vector<std::string>& musicTrackNames() {
    static const std::vector<std::string> names = {"menu", "drive1", "drive2"};
    return names;
}

}  // namespace nw
