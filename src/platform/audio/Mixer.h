// Mixes every playing AudioSource voice into stereo samples: each voice follows its source's
// pitch, volume and mute and the global listener volume, and a placed source is panned and
// attenuated from where it stands against the drawing camera (the listener), its pitch
// shifted by how fast it comes or goes (platform/audio/Doppler.h). Voices are
// followed by id, so a voice keeps its place in the clip between calls, stops at once when
// its source cuts it and plays out when it ends on its own. Generators are asked for their
// block while their source is audible.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Doppler.h"
#include "platform/audio/Spatial.h"
#include "platform/core/Ref.h"

namespace nw {

class Camera;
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
    // The Doppler ratio the last block played `s` at (1 for a flat or unknown source).
    float dopplerOf(const AudioSource& s) const;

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
    // A placed source's motion, followed from block to block.
    struct Placed {
        Ref<AudioSource> source;
        MotionFollower motion;
        float doppler = 1;
        bool seen = false;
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
    // Follows the listener, then each placed source, `dt` seconds on from the last block.
    void followListener(Camera* camera, float dt);
    void followSource(AudioSource& s, float dt);
    int rate_;
    ListenerPose listener_;
    Ref<Camera> listenerCamera_;
    MotionFollower listenerMotion_;
    double lastTime_ = -1;  // the engine's unscaled time at the last block
    std::unordered_map<const AudioSource*, Placed> placed_;
    std::vector<Playing> voices_;
    std::vector<Generated> generated_;
    std::vector<float> scratch_;
    // Voices the mixer has played to the end while their source still lists them (the
    // mixer runs ahead of the source's clock); they must not start again.
    std::unordered_set<uint64_t> finished_;
};

}  // namespace nw
