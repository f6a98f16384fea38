// The game's music, composed and synthesised in code at first use and shared by name: "menu"
// (a calm theme for the menus) and "drive1", "drive2" (driving loops). Each is a whole number
// of bars that loops without a seam. Unknown names give null.
#pragma once

#include <future>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace nw {

// The track, rendered now if it is not yet (some tens of milliseconds).
AudioClipPtr musicTrack(const std::string& name);
// The track, rendered on a worker thread so a scene starts without waiting for it; an
// unknown name is ready at once with null.
std::shared_future<AudioClipPtr> musicTrackLater(const std::string& name);
const std::vector<std::string>& musicTrackNames();
// Renders the track afresh, sharing nothing (what the worker runs; benchmarks time it).
AudioClipPtr renderMusicTrack(const std::string& name);

}  // namespace nw
