// Achievements panel: row states from the saved flags, claims and their coin rewards.
#include "game/menus/AchievementsManager.h"

#include <string>
#include <string_view>

#include "game/menus/MainMenu.h"
#include "game/progress/Keys.h"
#include "game/progress/SceneHelpers.h"
#include "game/progress/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// The first object named `name` below `root` (depth first), active or not.
nw::GameObject* below(const nw::GameObject& root, std::string_view name) {
    // A child is tested before its own descendants, and its whole subtree before its next sibling,
    // so with duplicate names the earlier branch wins.
    for (nw::Transform* child : root.transform().children()) {
        nw::GameObject& o = child->gameObject();
        if (o.name() == name) return &o;
        if (nw::GameObject* deeper = below(o, name)) return deeper;
    }
    return nullptr;
}

// Probes "name[0]", "name[1]" and so on until one is not found, so a gap in the numbering ends the
// list and later rows are ignored.
bool wireRows(AchievementsManager& m, const std::string& objectName, const nw::WireContext& ctx) {
    std::vector<Achievements> rows;
    bool complete = true;
    for (int i = 0;; ++i) {
        nw::GameObject* row = ctx.find(objectName + "[" + std::to_string(i) + "]");
        if (!row) break;
        Achievements a;
        // The pointers lead into the local a, so the loop below fills its fields before the row is
        // copied into the list.
        const std::pair<const char*, nw::Ref<nw::GameObject>*> parts[] = {
            {"claimButton", &a.claimButton}, {"claimedImage", &a.claimedImage}, {"tick", &a.tick}};
        for (const auto& [name, field] : parts) {
            if (nw::GameObject* o = below(*row, name)) {
                *field = *o;
            } else {
                ctx.error("object \"" + row->name() + "\" has no child named \"" + name + "\"");
                // The search goes on after a missing child so that every missing part is reported
                // in one pass.
                complete = false;
            }
        }
        rows.push_back(a);
    }
    if (rows.empty()) {
        ctx.error("no object named \"" + objectName + "[0]\"");
        return false;
    }
    // The rows are stored even when some are incomplete; the false result still reports the
    // failure.
    m.achievements = std::move(rows);
    return complete;
}

}  // namespace

void AchievementsManager::applyRewards() {
    // Stops at the shorter list: with five rows and three rewards, rows 3 and 4 keep a reward of
    // 0.
    for (size_t n = 0; n < achievements.size() && n < rewards.size(); ++n)
        achievements[n].reward = rewards[n];
}

void AchievementsManager::awake() {
    applyRewards();
}

void AchievementsManager::onEnable() {
    // Copying the rewards again is harmless, since it assigns them and adds nothing.
    applyRewards();
    auto& prefs = nw::prefs();
    nw::Log::info("GameTime " + std::to_string(prefs.getInt(keys::GameTime)));
    for (size_t n = 0; n < achievements.size(); ++n) {
        const Achievements& a = achievements[n];
        const int number = static_cast<int>(n);
        // The claimed flag is tested first, so it wins over an available flag that is also set.
        if (prefs.getInt(keys::achievementClaimed(number)) != 0) {
            setActive(a.tick, true);
            setActive(a.claimedImage, true);
            setActive(a.claimButton, false);
        } else {
            setActive(a.claimedImage, false);
            setActive(a.tick, false);
            const bool earned = prefs.getInt(keys::achievementAvailable(number)) == 1;
            setActive(a.claimButton, earned);
            // One earned, unclaimed row is enough to show the badge after the loop.
            if (earned) canNotify = true;
        }
    }
    setActive(notification, canNotify);
    // Cleared so that the next opening judges the badge afresh from the saved flags.
    canNotify = false;
}

void AchievementsManager::ClaimAchievement(int i) {
    if (i < 0 || static_cast<size_t>(i) >= achievements.size()) {
        nw::Log::error("ClaimAchievement: no achievement row " + std::to_string(i));
        return;
    }
    auto& prefs = nw::prefs();
    // Both flags change together: claimed makes onEnable show the tick next time, and clearing
    // available withdraws the offer.
    prefs.setInt(keys::achievementClaimed(i), 1);
    prefs.setInt(keys::achievementAvailable(i), 0);
    const Achievements& a = achievements[static_cast<size_t>(i)];
    setActive(a.claimButton, false);
    setActive(a.tick, true);
    setActive(a.claimedImage, true);
    // The reward was copied into the row by applyRewards; the returned balance is what the menu
    // label shows below.
    const int balance = addCoins(a.reward);
    playClaim();
    setActive(notification, false);
    // The claim still counts when no main menu or coin label is found; just the label update is
    // skipped.
    if (MainMenu* menu = nw::findObjectOfType<MainMenu>(); menu && menu->coinsText)
        menu->coinsText->text = std::to_string(balance);
}

const nw::WiringTable& AchievementsManager::wiring() {
    static const auto w = nw::Wiring<AchievementsManager>()
                              .custom("achievements", wireRows)
                              .ref(NW_NAMED(AchievementsManager, notification))
                              .value(NW_NAMED(AchievementsManager, rewards))
                              .op(NW_NAMED(AchievementsManager, ClaimAchievement));
    return w.table();
}

}  // namespace game
