// Starts a scene's music on the shared sound manager when the scene begins: one of its
// tracks, taking turns over successive starts (a restarted mission moves to the next
// driving loop). A track already playing goes on, so moving between menu panels or
// reloading the menu does not restart the theme. The track starts as soon as it is made.
#pragma once

#include <future>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

#include "platform/core/Component.h"
#include "platform/core/Wiring.h"

namespace game {

class MusicCue final : public nw::Behaviour {
public:
    std::vector<std::string> tracks;  // names of the synthesised tracks

    void start() override;
    // Starts the track once it is rendered (it is made on a worker while the scene runs).
    void update() override;

    static const nw::WiringTable& wiring();

private:
    std::shared_future<nw::AudioClipPtr> track_;
    std::string name_;
};

}  // namespace game
