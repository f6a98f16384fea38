// A sound source: one clip played (looping or not) plus one-shots layered on top, under
// the source's volume and pitch and the global listener volume. Playback positions advance
// with unscaled time, so a clip ends on its own even when nothing is audible (headless).
// A source may also carry a generator, heard for as long as the source is active and
// enabled (not paused); and it may be placed in the world at its object, heard from there
// by the listener on the drawing camera (platform/audio/Spatial.h).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundGenerator.h"
#include "platform/core/Component.h"

namespace nw {

class AudioSource final : public Behaviour {
public:
    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    // 0: heard as is (the interface, the music); 1: from where its object is.
    float spatialBlend = 0;
    float minDistance = 1;    // full volume up to here, metres
    float maxDistance = 500;  // silent from here
    // How much of the Doppler shift a placed source's motion against the listener gives it:
    // 0 none, 1 as in air.
    float dopplerLevel = 1;
    std::shared_ptr<SoundGenerator> generator;

    void play();
    void stop();
    void pause() { paused_ = true; }
    void unPause() { paused_ = false; }
    // Plays `clip` once on top of whatever this source plays.
    void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;

    struct Voice {
        AudioClipPtr clip;
        double position = 0;  // seconds into the clip
        float volumeScale = 1;
        bool loop = false;
        uint64_t id = 0;  // unique per started sound, so the mixer can follow it
    };
    const std::vector<Voice>& voices() const { return voices_; }
    std::vector<Voice>& voices() { return voices_; }
    // Counts, for tests and the scene dump.
    int playCount = 0;
    int oneShotCount = 0;
    bool paused() const { return paused_; }
    // Voices cut short (stop, or play over the main clip) since the mixer last asked; a
    // voice that just leaves the list ended on its own and the mixer lets it finish.
    std::vector<uint64_t> takeCutVoices() { return std::exchange(cut_, {}); }

    void awake() override;
    void update() override;
    void onDisable() override;

private:
    bool paused_ = false;
    void cut(const Voice& v);
    std::vector<Voice> voices_;  // entry 0 is the main clip while it plays
    std::vector<uint64_t> cut_;
    bool mainPlaying_ = false;
};

namespace AudioListener {
// Global volume of everything heard, 0 to 1.
float volume();
void setVolume(float v);
}  // namespace AudioListener

}  // namespace nw
