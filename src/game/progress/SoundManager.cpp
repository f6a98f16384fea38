// Shared interface sound player and the music source.
#include "game/progress/SoundManager.h"

#include "game/progress/Keys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefStore.h"

namespace game {

// Keeps one sound player alive across scenes, with separate sources for music and short effects.
// `awake` settles which object is the shared instance, and the free functions at the end play
// their clips through it, doing nothing when there is none.
nw::Ref<SoundManager> SoundManager::instance;

void SoundManager::awake() {
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        // A later copy removes its whole object, so the instance and its playing music stay
        // untouched.
        nw::destroy(gameObject());
        return;
    }
    // Only a root object can survive scene loads; the manager's object is one.
    if (!transform().parent()) nw::dontDestroyOnLoad(gameObject());
}

void SoundManager::PlayOneShotClip(const nw::AudioClipPtr& clip) {
    if (!clip || !soundsAudioSource) return;
    soundsAudioSource->playOneShot(clip, 1.0f);
}

void SoundManager::SetSoundFx(float volume) {
    if (soundsAudioSource) soundsAudioSource->volume = volume;
}

void SoundManager::SetMusicFx(float volume) {
    if (bgAudioSource) bgAudioSource->volume = volume;
}

void SoundManager::PlayMusic(const nw::AudioClipPtr& track) {
    if (!bgAudioSource) return;
    // Applied before the early return, so the stored switch takes effect even when the track does
    // not change.
    SetMusicOn(nw::prefs().getInt(keys::MUSIC) != 0);
    // A null track leaves the current music alone. The same clip is started again only if it has
    // stopped.
    if (!track || (bgAudioSource->clip == track && bgAudioSource->isPlaying())) return;
    bgAudioSource->clip = track;
    bgAudioSource->loop = true;
    bgAudioSource->play();
}

// Muting keeps the playing position, which stopping would lose.
void SoundManager::SetMusicOn(bool on) {
    if (bgAudioSource) bgAudioSource->mute = !on;
}

namespace {
// Takes a pointer to member so the clip is read only after the instance is known to exist.
void playShared(nw::AudioClipPtr SoundManager::*clip) {
    if (SoundManager::instance)
        SoundManager::instance->PlayOneShotClip((*SoundManager::instance).*clip);
}
}  // namespace

void playClick() {
    playShared(&SoundManager::buttonClickClip);
}

void playClaim() {
    playShared(&SoundManager::claimClip);
}

void playPurchase() {
    playShared(&SoundManager::purchaseClip);
}

}  // namespace game
