// Level list: lock state from the mode's unlock value, the pop-in, and the level pick.
#include "game/menus/LevelSelection.h"

#include "game/progress/Keys.h"
#include "game/progress/SceneHelpers.h"
#include "game/progress/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"

namespace game {

// Opening the list reads the chosen mode's unlock value, sets each button's lock state and
// restarts the pop-in animation. The animation scales all buttons together, one step per wait, and
// leaves them at 0.9. Picking a level stores its number and loads the mission scene, while Back
// returns to vehicle selection.
void LevelSelection::onEnable() {
    auto& prefs = nw::prefs();
    const int unlocked = prefs.getInt(keys::modeLevelsUnlocked(prefs.getInt(keys::Mode)));
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        if (!levelButtons[i]) continue;
        // The unlock value is the highest open index: 0 opens just the first level, 3 opens the
        // first four.
        const bool open = static_cast<long long>(i) <= unlocked;
        levelButtons[i]->interactable = open;
        nw::Transform& t = levelButtons[i]->transform();
        // The overlay is the second child, so a button with fewer than two children is left
        // without one.
        if (t.childCount() > 1) t.child(1).gameObject().setActive(!open);
    }
    // A disabled behaviour keeps its routines: the pop always starts over from scale 0.
    if (popIn_.running()) stopRoutine(popIn_);
    // The handle is kept so that the next opening can stop this run before two of them write the
    // same scales.
    popIn_ = startRoutine(PopIn());
}

nw::Routine<> LevelSelection::PopIn() {
    const nw::Vec3 d{0.1f, 0.1f, 0.1f};
    nw::Vec3 s{0, 0, 0};
    for (int k = 0; k < 12; ++k) {  // grow: 0.0 to 1.1
        // The wait comes before each scale, so the buttons keep their old size until the first
        // wait ends.
        co_await wait;
        applyScale(s);
        s += d;
    }
    for (int k = 0; k < 4; ++k) {  // shrink: 1.2 to 0.9
        co_await wait;
        applyScale(s);
        s -= d;
    }
    for (int k = 0; k < 2; ++k) {  // settle: 0.8, 0.9
        co_await wait;
        applyScale(s);
        s += d;
    }
}

void LevelSelection::applyScale(nw::Vec3 s) {
    for (const auto& b : levelButtons)
        if (b) b->transform().setLocalScale(s);
}

void LevelSelection::SelectLevel(int i) {
    setActive(loadingPanel, true);
    // Stored before the load is requested, so the number is in place when the mission scene
    // starts.
    nw::prefs().setInt(keys::LevelNo, i);
    nw::Engine::current().loadSceneAsync(keys::MissionScene);
    playClick();
}

void LevelSelection::Back() {
    setActive(vehicleSelectionPanel, true);
    gameObject().setActive(false);
    playClick();
}

const nw::WiringTable& LevelSelection::wiring() {
    static const auto w = nw::Wiring<LevelSelection>()
                              .ref(NW_NAMED(LevelSelection, vehicleSelectionPanel))
                              .ref(NW_NAMED(LevelSelection, loadingPanel))
                              .list(NW_NAMED(LevelSelection, levelButtons))
                              .op(NW_NAMED(LevelSelection, SelectLevel))
                              .op(NW_NAMED(LevelSelection, Back));
    return w.table();
}

}  // namespace game
