// Replays of the run just driven. While a mission runs, its input is recorded; the success
// and failure panels then offer Replay (the run again from its recorded input, frame for
// frame, under cameras the player switches, with pause and double speed) and Save replay
// (the run kept as an input script in replays/ in the data folder, which --input replays
// headless). A replay leaves nothing behind: no coins, unlocks, play time, rate count, ads
// or ghost. One recorded on other content says so and stops.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/input/Keys.h"
#include "platform/ui/Text.h"

namespace game {

class ReplayRun final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    // The replay's bar (what plays, the camera, the speed, the keys) and its text.
    nw::Ref<nw::GameObject> replayBar;
    nw::Ref<nw::Text> replayText;
    // The bar's buttons, in the order of BarAction: clicked or tapped by the player, never
    // by the tape's own input (they carry no click of their own for it to press).
    std::vector<nw::Ref<nw::GameObject>> barButtons;
    // The end panels' Replay and Save replay buttons, shown when the run can be replayed.
    std::vector<nw::Ref<nw::GameObject>> replayButtons;
    // Where a saved replay's name is shown.
    std::vector<nw::Ref<nw::Text>> savedText;
    // A digest of the content the mission is driven on.
    uint64_t contentVersion = 0;

    enum class View { Follow, Orbit, Trackside };
    enum class BarAction { Camera, Pause, Speed, End };

    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    // Buttons.
    void Replay();
    void SaveReplay();

    // The replay's controls, by key: C camera, Space or P pause, F or N double speed,
    // Escape or Enter to the end.
    void control(nw::Key k);
    void act(BarAction a);
    // The player's pointer going down or up on the screen (pixels, origin bottom-left): a
    // press and release on the same bar button acts.
    void press(nw::Vec2 screenPos, bool down);
    View view() const { return view_; }
    static const char* viewName(View v);
    // What the replay bar says.
    static std::string barLine(View v, bool paused, int speed);
    // The file a saved replay of `level` (0-based, -1 for the open modes) gets, in `dataDir`.
    static std::string replayPath(const std::string& dataDir, int mode, int level,
                                  const std::string& stamp);

private:
    void showButtons(bool on);
    void poseCamera(float dt);
    void showBar();
    int barButtonAt(nw::Vec2 screenPos) const;

    bool replaying_ = false;
    bool adSeen_ = false;
    bool ended_ = false;
    bool buttonsShown_ = false;
    bool stopped_ = false;
    View view_ = View::Follow;
    nw::Ref<nw::GameObject> camera_;
    float orbitAngle_ = 0;
    nw::Vec3 tracksidePoint_;
    bool tracksideSet_ = false;
    int pressedButton_ = -1;
};

}  // namespace game
