// Shared interface sound player.
#include "game/progress/SoundManager.h"

#include "platform/core/GameObject.h"

namespace game {

nw::Ref<SoundManager> SoundManager::instance;

void SoundManager::awake() {
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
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

void playClick() {
    if (SoundManager::instance)
        SoundManager::instance->PlayOneShotClip(SoundManager::instance->buttonClickClip);
}

}  // namespace game
