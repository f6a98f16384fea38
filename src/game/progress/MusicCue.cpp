// The scene's music cue.
#include "game/progress/MusicCue.h"

#include <chrono>

#include "game/progress/SoundManager.h"
#include "platform/audio/Music.h"
#include "platform/core/Log.h"

namespace game {

// Chooses a track by turn, requests it, and hands it to the shared `SoundManager` once ready. The
// counter lives on that manager, which outlasts scene loads, so with three tracks the counts 0, 1,
// 2, 3 pick 0, 1, 2, 0.
void MusicCue::start() {
    if (tracks.empty() || !SoundManager::instance) return;
    const auto turn = static_cast<size_t>(SoundManager::instance->musicCues++);
    name_ = tracks[turn % tracks.size()];
    track_ = nw::musicTrackLater(name_);
}

void MusicCue::update() {
    // The zero wait only polls, so a track still rendering never stalls the frame.
    if (!track_.valid() || track_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    nw::AudioClipPtr track = track_.get();
    // Emptying the future makes later frames return early, so the result is handled once.
    track_ = {};
    if (!track) {
        nw::Log::error("music: no track named \"" + name_ + "\"");
        return;
    }
    if (SoundManager::instance) SoundManager::instance->PlayMusic(track);
}

const nw::WiringTable& MusicCue::wiring() {
    static const auto w = nw::Wiring<MusicCue>().value(NW_NAMED(MusicCue, tracks));
    return w.table();
}

}  // namespace game
