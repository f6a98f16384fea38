// Sound manager content: the music and effects sources and the synthesised interface clips.
#include "scenes/SceneAudio.h"

#include <cmath>
#include <memory>

#include "game/progress/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/UiSounds.h"

namespace scenes {
namespace {

nw::AudioClipPtr tone(const char* name, float hz, float seconds, float level) {
    auto c = std::make_shared<nw::AudioClip>();
    c->name = name;
    size_t n = static_cast<size_t>(seconds * static_cast<float>(c->sampleRate));
    c->samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(c->sampleRate);
        float fade = std::min(1.0f, (seconds - t) * 50.0f);  // no click at the end
        c->samples[i] = level * fade * std::sin(2 * nw::kPi * hz * t);
    }
    return c;
}

// The music sits under the effects: a click or a coin stands out over it.
constexpr float kMusicVolume = 0.35f;

}  // namespace

void addSoundManager(nw::Scene& s) {
    nw::GameObject& o = s.create("SoundManager");
    auto& music = o.addComponent<nw::AudioSource>();
    music.loop = true;
    music.volume = kMusicVolume;
    auto& fx = o.addComponent<nw::AudioSource>();
    auto& sm = o.addComponent<game::SoundManager>();
    sm.bgAudioSource = music;
    sm.soundsAudioSource = fx;
    sm.buttonClickClip = nw::uiSound("button");
    sm.claimClip = nw::uiSound("claim");
    sm.purchaseClip = nw::uiSound("purchase");
    sm.coinPopClip = tone("coinPop", 1500, 0.12f, 0.5f);
    sm.coinPickClip = tone("coinPick", 1800, 0.1f, 0.5f);
    sm.bipClip = tone("bip", 880, 0.15f, 0.6f);
    sm.beepClip = tone("beep", 1320, 0.4f, 0.6f);
}

}  // namespace scenes
