// The ghost car of a career level: records the run being driven at 30 Hz from the moment
// the clock starts, keeps it as the level's ghost when it is a success faster than the one
// kept (ghosts/career-<n>.ghost in the data folder, written whole-or-nothing), and drives
// a translucent copy of the car along the kept run, with the gap to it shown at each
// checkpoint and at the end. The ghost costs no physics: it is posed from its track only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Wiring.h"
#include "platform/packages/WheelRig.h"
#include "platform/replay/GhostTrack.h"
#include "platform/ui/Text.h"

namespace game {

class GhostRun final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    nw::Ref<nw::Text> gapText;
    // A digest of the content the level is driven on; a ghost of other content is out of date.
    uint64_t contentVersion = 0;
    float gapShownFor = 3;  // seconds a checkpoint's gap stays on screen

    void start() override;
    void update() override;

    // "-0.8 s" ahead of the ghost, "+1.2 s" behind, "0.0 s" level with it.
    static std::string gapLabel(float secondsBehind);
    static nw::Color gapColor(float secondsBehind);
    // The ghost file of career level `level` (0-based) in `dataDir`.
    static std::string ghostPath(const std::string& dataDir, int level);

    // For tests and the scene dump.
    const std::optional<nw::GhostTrack>& ghost() const { return ghost_; }
    nw::Transform* ghostCar() const { return ghostCar_ ? &ghostCar_->transform() : nullptr; }
    float elapsed() const { return elapsed_; }

private:
    struct GhostWheel {
        nw::Ref<nw::Transform> node;
        bool front = false;
        int slot = 0;  // index into the track's wheel angles
    };

    void loadGhost();
    void buildGhostCar();
    void record();
    void poseGhost();
    void passCheckpoint();
    void finish();
    void showGap(float secondsBehind, bool hold);

    std::string levelName_;
    std::string path_;
    bool recording_ = false;
    bool finished_ = false;
    float elapsed_ = 0;
    float gapHideAt_ = -1;
    int checkpoints_ = 0;
    std::vector<float> splits_;
    nw::GhostRecorder recorder_;
    std::vector<nw::CarWheel> wheels_;
    std::optional<nw::GhostTrack> ghost_;
    nw::Ref<nw::GameObject> ghostCar_;
    std::vector<GhostWheel> ghostWheels_;
};

}  // namespace game
