// Mixes every playing AudioSource voice into stereo samples: each voice follows its source's
// pitch, volume and mute and the global listener volume, and a placed source is panned and
// attenuated from where it stands against the drawing camera (the listener). Voices are
// followed by id, so a voice keeps its place in the clip between calls, stops at once when
// its source cuts it and plays out when it ends on its own. Generators are asked for their
// block while their source is audible.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Spatial.h"
#include "platform/core/Ref.h"

namespace nw {

class Engine;

class Mixer {
public:
    explicit Mixer(int sampleRate = 44100) : rate_(sampleRate) {}
    // Adds `frames` stereo frames of everything audible now to `out` (2 * frames floats,
    // left then right, which the caller zeroes).
    void mix(Engine& engine, float* out, int frames);
    int sampleRate() const { return rate_; }
    size_t playing() const { return voices_.size(); }
    // Where the last block was heard from (the drawing camera, else the origin facing +Z).
    const ListenerPose& listener() const { return listener_; }

private:
    struct Playing {
        Ref<AudioSource> source;
        uint64_t id;
        AudioClipPtr clip;
        double cursor;  // clip samples
        float volumeScale;
        bool loop;
        EarGains last{-1, -1};  // where the last block heard it; ramped from there
    };
    struct Generated {
        Ref<AudioSource> source;
        SoundGenerator* generator;
        EarGains last;
    };
    // Adds `mono` at `level` to `out`, the ears moving from `from` to `to`.
    void addPlaced(float* out, const float* mono, int frames, float level, EarGains from,
                   EarGains to) const;
    // Where `s` is heard from now: its gains in each ear before its volume.
    EarGains placeOf(const AudioSource& s) const;
    int rate_;
    ListenerPose listener_;
    std::vector<Playing> voices_;
    std::vector<Generated> generated_;
    std::vector<float> scratch_;
    // Voices the mixer has played to the end while their source still lists them (the
    // mixer runs ahead of the source's clock); they must not start again.
    std::unordered_set<uint64_t> finished_;
};

}  // namespace nw
