// Playback bookkeeping of sources; the mixer reads the voices.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace nw {
namespace {
float gListenerVolume = 1;
// Shared by all sources, so the mixer can match a voice by id alone.
uint64_t gNextVoice = 1;
constexpr size_t kMaxCut = 256;  // with no mixer nobody drains the list
}  // namespace

void AudioSource::cut(const Voice& v) {
    // At 256 entries the oldest id is dropped to make room.
    if (cut_.size() >= kMaxCut) cut_.erase(cut_.begin());
    cut_.push_back(v.id);
}

void AudioSource::awake() {
    if (playOnAwake && clip) play();
}

void AudioSource::play() {
    ++playCount;
    paused_ = false;
    // Only the main clip is replaced; with mainPlaying_ false, entry 0 can be a one-shot, which
    // must keep playing.
    if (mainPlaying_ && !voices_.empty()) {
        cut(voices_.front());
        voices_.erase(voices_.begin());
    }
    // Cleared before the clip check, so playing with a null clip still ends the old sound.
    mainPlaying_ = false;
    if (!clip) return;
    voices_.insert(voices_.begin(), Voice{clip, 0, 1, loop, gNextVoice++});
    mainPlaying_ = true;
}

void AudioSource::stop() {
    for (const Voice& v : voices_) cut(v);
    voices_.clear();
    mainPlaying_ = false;
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    ++oneShotCount;
    voices_.push_back(Voice{oneShot, 0, volumeScale, false, gNextVoice++});
}

bool AudioSource::isPlaying() const {
    return mainPlaying_ && !paused_;
}

void AudioSource::update() {
    if (paused_) return;
    // A negative pitch counts as 0: the voice holds its position.
    double dt = static_cast<double>(Time::unscaledDeltaTime()) * std::max(0.0f, pitch);
    for (size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        v.position += dt;
        double len = v.clip->length();
        bool isMain = mainPlaying_ && i == 0;
        // Re-read each update, so changing loop affects a clip already playing.
        if (isMain) v.loop = loop;
        if (v.position >= len) {
            if (v.loop && len > 0) {
                // Keeps the overshoot: 1.2 s into a 0.5 s loop resumes at 0.2 s.
                v.position = std::fmod(v.position, len);
            } else {
                // No cut() here, so the mixer plays the tail out; i stays put because the next
                // voice slides into its slot.
                voices_.erase(voices_.begin() + static_cast<long>(i));
                // Otherwise a one-shot moving into entry 0 would pass for the main clip.
                if (isMain) mainPlaying_ = false;
                continue;
            }
        }
        ++i;
    }
}

void AudioSource::onDisable() {
    stop();
}

namespace AudioListener {
float volume() {
    return gListenerVolume;
}
void setVolume(float v) {
    gListenerVolume = std::clamp(v, 0.0f, 1.0f);
}
}  // namespace AudioListener

}  // namespace nw
