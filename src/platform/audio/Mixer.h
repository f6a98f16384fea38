// Mixes every playing AudioSource voice into mono samples: each voice follows its source's
// pitch, volume and mute and the global listener volume. Voices are followed by id, so
// a voice keeps its place in the clip between calls, stops at once when its source cuts
// it and plays out when it ends on its own.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

namespace nw {

class Engine;

class Mixer {
public:
    explicit Mixer(int sampleRate = 44100) : rate_(sampleRate) {}
    // Adds `frames` samples of everything audible now to `out` (which the caller zeroes).
    void mix(Engine& engine, float* out, int frames);
    int sampleRate() const { return rate_; }
    size_t playing() const { return voices_.size(); }

private:
    struct Playing {
        Ref<AudioSource> source;
        uint64_t id;
        AudioClipPtr clip;
        double cursor;  // clip samples
        float volumeScale;
        bool loop;
    };
    int rate_;
    std::vector<Playing> voices_;
    // Voices the mixer has played to the end while their source still lists them (the
    // mixer runs ahead of the source's clock); they must not start again.
    std::unordered_set<uint64_t> finished_;
};

}  // namespace nw
