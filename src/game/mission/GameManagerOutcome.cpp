// How a mission ends: the success sequence while `win` is set, the single-end guard of
// MissionComplete/MissionFail, the end routines with their count-ups, level unlocking,
// achievements, play-time and earnings accounting, and the rate prompt.
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/camera/camerroate.h"
#include "game/mission/GameManager.h"
#include "game/mission/TimerCountDown.h"
#include "game/mission/objective.h"
#include "game/progress/Keys.h"
#include "game/progress/SceneHelpers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Saturating.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/ChaseCamera.h"
#include "platform/packages/PedalButton.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PrefStore.h"

namespace game {
namespace {

// Sets "Available" for an achievement whose "Claimed" is still 0.
void makeAvailable(int n) {
    auto& prefs = nw::prefs();
    // A claimed achievement is not offered again; repeating the call for an unclaimed one just
    // writes the same 1.
    if (prefs.getInt(keys::achievementClaimed(n)) == 0)
        prefs.setInt(keys::achievementAvailable(n), 1);
}

// Gives null when there is no main camera or it has no ChaseCamera, so callers test the result
// before using it.
nw::ChaseCamera* chaseCamera(const nw::Ref<nw::GameObject>& maincam) {
    return maincam ? maincam->getComponent<nw::ChaseCamera>() : nullptr;
}

}  // namespace

// A reached goal overrides a failure that is still pending: gameover is cleared and the failure
// panel hidden on every frame this runs.
void GameManager::SuccessSequence() {
    win = true;
    gameover = false;
    setActive(gameplayPanel, false);
    setActive(missionFailPanel, false);
    if (obj && currentLevel >= 0 && static_cast<size_t>(currentLevel) < obj->camers.size())
        setActive(obj->camers[static_cast<size_t>(currentLevel)], false);
    nw::ChaseCamera* chase = chaseCamera(maincam);
    // The chase camera is given no car from here on, while movecamer is switched on in done().
    if (chase) chase->playerCar = nullptr;
    if (vehicleObj) {
        if (auto* body = vehicleObj->getComponent<nw::Rigidbody>()) {
            // The push acts along the car's own forward axis and is repeated each frame, with the
            // drag working against it.
            body->drag = 1;
            body->addRelativeForce({0, 0, 25000});
        }
    }
    // The gameplay panel is hidden, so the pedal's press is set from code rather than by the
    // player's finger.
    if (leftbtn) {
        if (auto* pedal = leftbtn->getComponent<nw::PedalButton>()) {
            pedal->pressing = true;
            pedal->input = 1;
        }
    }
    if (chase) chase->cameraMode = nw::ChaseCameraMode::ThirdPerson;
    done();
}

void GameManager::done() {
    setActive(movecamer, true);
    setActive(gameplayPanel, false);
    setActive(missionFailPanel, false);
    // SuccessSequence gets here every frame, so this is requested many times; the first
    // MissionComplete to run sets isGameOver and the others return at once.
    invoke(&GameManager::MissionComplete, 3);
}

void GameManager::MissionComplete() {
    if (isGameOver) return;
    // Set before any other work, so neither a repeated call nor a later MissionFail can end the
    // mission a second time.
    isGameOver = true;
    setActive(gameplayPanel, false);

    auto& prefs = nw::prefs();
    const std::string unlockKey = keys::modeLevelsUnlocked(currentMode);
    int unlocked = prefs.getInt(unlockKey);
    // Only a level at or past the unlocked count opens one more: with 5 unlocked, finishing level
    // 5 gives 6, while replaying level 3 changes nothing. The count stops at 19.
    if (unlocked <= 18 && currentLevel >= unlocked) {
        prefs.setInt(unlockKey, unlocked + 1);
        unlocked += 1;
    }
    // These tests use the count just raised, so going from 3 to 4 makes the achievement available
    // on the same finish.
    if (unlocked >= 4) makeAvailable(4);
    if (unlocked >= 14) makeAvailable(6);

    SilenceEngine();
    startRoutine(SuccessRoutine());
}

void GameManager::MissionFail() {
    if (isGameOver) return;
    isGameOver = true;
    setActive(gameplayPanel, false);
    startRoutine(FailRoutine());
}

void GameManager::failFor(FailCause why, std::string line) {
    // The cause and its line are stored only while the mission is open; otherwise a late failure
    // would replace the reason shown and alter decidedBeforeTimeOver.
    if (!isGameOver) {
        failCause = why;
        failLine = std::move(line);
    }
    MissionFail();
}

void GameManager::SilenceEngine() {
    if (!vehicleObj) return;
    if (auto* car = vehicleObj->getComponent<nw::CarPhysics>()) {
        // Both ends of each range are zeroed, since leaving a maximum in place would let the
        // engine be heard again.
        car->minEngineSoundPitch = 0;
        car->maxEngineSoundPitch = 0;
        car->minEngineSoundVolume = 0;
        car->maxEngineSoundVolume = 0;
    }
}

nw::Routine<> GameManager::SuccessRoutine() {
    // The header sets this wait to 1.0f, so the success panel comes after two such waits and the
    // failure panel after one.
    co_await waitHalfSec;
    co_await waitHalfSec;
    auto& prefs = nw::prefs();
    if (rewardtex) rewardtex->text = std::to_string(levelreward);
    int balance = prefs.getInt(keys::Coins);
    nw::AudioListener::setVolume(prefs.getInt(keys::Sound) == 1 ? 1.0f : 0.0f);
    GameTimeAccounting();
    setActive(missionCompletePanel, true);
    prefs.setInt(keys::Reset, 1);
    if (coinscollectreward) coinscollectreward->text = std::to_string(CollectCoins);

    // Each collected coin counts 100: 12 coins and a level reward of 500 make 1700. The product is
    // tested by division before multiplying, because int overflow is undefined, and a sum too
    // large stays at the maximum.
    const int total = nw::saturatingAdd(CollectCoins > std::numeric_limits<int>::max() / 100
                                            ? std::numeric_limits<int>::max()
                                            : CollectCoins * 100,
                                        levelreward);
    // Kept for DoubleRewardDone, which counts up and pays the same total once more.
    doublereward = total;
    startRoutine(AddCoins(total));

    levelEarning = balance;
    if (prefs.getInt(keys::achievementClaimed(5)) == 0) {
        const int earnings = addToSaved(keys::GameEarnings, levelEarning);
        if (earnings >= 100000) prefs.setInt(keys::achievementAvailable(5), 1);
    }

    float remaining = 0;
    if (timerobj)
        if (auto* timer = timerobj->getComponent<TimerCountDown>()) remaining = timer->totalTime;
    // Time used is the budget minus what the clock still holds: 180 with 90 left gives 90, which
    // passes the test. Without a timer the whole budget counts as used.
    float finish = totalTime - remaining;
    if (finish <= 100) makeAvailable(0);

    rateuscounter += 1;
    // A mission succeeds at most once, so the saved count grows by 1 per success and the prompt is
    // due on the third. Showing it resets the count, so a player who answers later sees it again
    // after three more.
    const int counter = addToSaved(keys::RATEUSCONTER, rateuscounter);
    nw::Log::info(std::to_string(counter));
    if (counter >= 3 && prefs.getInt(keys::RateUS) == 0) {
        setActive(Rateuspanel, true);
        rateuscounter = 0;
        nw::Log::info(std::to_string(counter));
        prefs.setInt(keys::RATEUSCONTER, 0);
    }
}

nw::Routine<> GameManager::FailRoutine() {
    co_await waitHalfSec;
    auto& prefs = nw::prefs();
    // The Sound switch is over everything; the Music switch mutes the music source alone.
    bool audible = prefs.getInt(keys::Sound) == 1;
    nw::AudioListener::setVolume(audible ? 1.0f : 0.0f);
    SilenceEngine();
    setActive(missionFailPanel, true);
    GameTimeAccounting();
    if (levelfailcoin) levelfailcoin->text = std::to_string(CollectCoins);
    startRoutine(AddCoins1(CollectCoins * 100));
}

nw::Routine<> GameManager::CountUp(int amount, nw::Ref<nw::Text> label) {
    // With no steps the whole amount shows at once.
    int steps = std::max(0, numOfiteration);
    // Integer division leaves a remainder that is added after the loop: 1705 in 10 steps is ten
    // times 170, then 5, so the label ends on the exact amount.
    int step = steps > 0 ? amount / steps : 0;
    int rest = steps > 0 ? amount % steps : amount;
    if (coinsSource) coinsSource->play();
    nw::Wait pace{rate};
    for (int i = 0; i < steps; ++i) {
        // tempMoney is not reset between counts, so a double reward continues from the first
        // total: after 1700 the label climbs to 3400.
        tempMoney += step;
        if (label) label->text = std::to_string(tempMoney);
        co_await pace;
    }
    tempMoney += rest;
    if (label) label->text = std::to_string(tempMoney);
    if (coinsSource) coinsSource->stop();
}

nw::Routine<> GameManager::AddCoins(int amount) {
    co_await CountUp(amount, totallevelsreward);
    for (auto& b : button) setActive(b, true);
    // CountUp changes only the label and tempMoney; the saved balance moves here, once the count
    // has finished.
    addCoins(levelreward);
}

// This count is for display: unlike the other two, it pays nothing into the balance.
nw::Routine<> GameManager::AddCoins1(int amount) {
    co_await CountUp(amount, levelfailtotalcoin);
    for (auto& b : levelfailt) setActive(b, true);
}

nw::Routine<> GameManager::AddCoins2(int amount) {
    co_await CountUp(amount, totallevelsreward);
    for (auto& b : button) setActive(b, true);
    addCoins(doublereward);
    // Must follow the loop, which has just switched this entry on with the rest.
    if (button.size() > 2) setActive(button[2], false);
}

void GameManager::GameTimeAccounting() {
    // The whole running clock is added each time, as the accounting has always done.
    const double clock =
        std::min(nw::Time::timeAsDouble(), double{std::numeric_limits<int>::max()});
    // The clock was capped at the int maximum first, because converting a larger double to int is
    // undefined.
    const int played = static_cast<int>(std::trunc(clock));
    const int gameTime = addToSaved(keys::GameTime, played);
    if (gameTime >= 600) makeAvailable(1);
    if (gameTime >= 1200) makeAvailable(3);
}

void GameManager::onDestroy() {
    GameTimeAccounting();
    // A newer manager may already have taken the shared instance, so it is cleared only if it is
    // still this one.
    if (instance.get() == this) instance = nullptr;
}

void GameManager::blasteffect() {
    if (win) return;
    // isGameOver stays false for now: the mission ends only when blastFail runs, which leaves time
    // for a win to be decided.
    gameover = true;
    setActive(gameplayPanel, false);
    if (vehicleObj && vehicleObj->transform().childCount() > 0)
        vehicleObj->transform().child(0).gameObject().setActive(true);
    if (camerroate) {
        // The orbit camera gets its target before its object is switched on, so it does not start
        // without one.
        if (auto* orbit = camerroate->getComponent<game::camerroate>())
            orbit->Player = vehicleObj ? nw::Ref<nw::Transform>(vehicleObj->transform()) : nullptr;
        camerroate->setActive(true);
    }
    invoke(&GameManager::blastFail, 3);
}

void GameManager::blastFail() {
    // A goal reached after the blast wins, as it does over every other pending failure.
    if (!win) failFor(FailCause::Blast);
}

}  // namespace game
