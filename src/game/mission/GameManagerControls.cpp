// The mission screen's buttons: pause and resume, leaving, restarting, going on, putting
// the car back on its wheels, the rate prompt's answers, and the rewards a watched video
// pays. Asking for the videos themselves belongs to the ad layer.
#include <cmath>

#include "game/mission/GameManager.h"
#include "game/mission/LevelCamera.h"
#include "game/mission/TimerCountDown.h"
#include "game/mission/objective.h"
#include "game/objects/moneyadd.h"
#include "game/progress/Keys.h"
#include "game/progress/SceneHelpers.h"
#include "game/progress/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/packages/CarPhysics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PrefStore.h"
#include "platform/system/Links.h"

namespace game {

namespace {

// Pause sets the listener to 0, so Resume rebuilds the volume from the saved switch instead of
// assuming 1; a player who turned Sound off stays in silence.
void listenerFromSettings() {
    auto& prefs = nw::prefs();
    // The Sound switch is over everything; the Music switch mutes the music source alone.
    bool audible = prefs.getInt(keys::Sound) == 1;
    nw::AudioListener::setVolume(audible ? 1.0f : 0.0f);
}

// The new run starts from what is saved, so a changed choice must be stored before this call, as
// Next does with the level number.
void reloadMission() {
    nw::Engine::current().loadScene(nw::Engine::current().activeScene().name());
}

// Keeps only the heading (and, when asked, the pitch) of a rotation.
nw::Quat upright(const nw::Quat& r, bool keepPitch) {
    nw::Vec3 e = r.eulerAngles();
    // Roll is dropped in both cases. Angles read as (20, 90, 170) become (20, 90, 0) with the
    // pitch kept and (0, 90, 0) without it.
    return nw::Quat::euler(keepPitch ? e.x : 0, e.y, 0);
}

}  // namespace

void GameManager::Pause() {
    // The time scale is global, so each way out of the pause (Resume, the home buttons, Next and
    // the restarts) has to set it back to 1.
    nw::Time::setTimeScale(0);
    nw::AudioListener::setVolume(0);
    setActive(pausePanel, true);
    setActive(gameplayPanel, false);
    // The car stays in view beside the panel: the stopped clock holds it where it is.
}

// CoinHuntEnd calls this before failing the mission: the clock must run again first, and
// MissionFail then hides the gameplay panel that is shown here.
void GameManager::Resume() {
    nw::Time::setTimeScale(1);
    setActive(pausePanel, false);
    setActive(gameplayPanel, true);
    setActive(vehicleObj, true);
    listenerFromSettings();
    // The click comes after the listener volume is restored; before that it would play at volume
    // 0.
    playClick();
}

void GameManager::Home() {
    setActive(adscaller, true);
    nw::Time::setTimeScale(1);
    nw::Engine::current().loadScene(keys::MainMenuScene);
    playClick();
}

// Unlike Home, this leaves adscaller as it is; Restartp differs from Restart in the same way.
void GameManager::Homep() {
    nw::Engine::current().loadScene(keys::MainMenuScene);
    nw::Time::setTimeScale(1);
    playClick();
}

void GameManager::Next() {
    // Level 18 still advances to 19, but from 19 on the number stays, so the reload plays the same
    // level again.
    if (currentLevel <= 18) {
        currentLevel += 1;
        nw::prefs().setInt(keys::LevelNo, currentLevel);
    }
    setActive(adscaller, true);
    nw::Time::setTimeScale(1);
    reloadMission();
    playClick();
}

void GameManager::Restart() {
    setActive(adscaller, true);
    nw::Time::setTimeScale(1);
    reloadMission();
    playClick();
}

void GameManager::Restartp() {
    nw::Time::setTimeScale(1);
    reloadMission();
    playClick();
}

// Lifts the car 1.5 where it stands and levels both pitch and roll, whatever its speed; resetbtn
// is the stricter variant.
void GameManager::reset() {
    if (!vehicleObj) return;
    nw::Transform& t = vehicleObj->transform();
    t.setPosition(t.position() + nw::Vec3{0, 1.5f, 0});
    t.setRotation(upright(t.rotation(), false));
}

void GameManager::resetbtn() {
    if (!vehicleObj) return;
    auto* car = vehicleObj->getComponent<nw::CarPhysics>();
    // At a speed of 30 or more the button does nothing, so a fast car cannot be lifted; a vehicle
    // without CarPhysics is refused too.
    if (!car || car->speed >= 30) return;
    nw::Transform& t = vehicleObj->transform();
    t.setPosition(t.position() + nw::Vec3{0, 5, 0});
    t.setRotation(upright(t.rotation(), true));
}

void GameManager::ResetVehicle() {
    // Until Savepoint is set there is no place to return to, and the car stays where it is.
    if (!Savepoint || !resetpos || !vehicleObj) return;
    vehicleObj->transform().setPosition(resetpos->transform().position());
    vehicleObj->transform().setRotation(resetpos->transform().rotation());
}

void GameManager::rateus() {
    // SuccessRoutine opens the prompt only while RateUS is 0, so this answer and rateusno end it
    // for good; rateuslater leaves the key alone and the prompt can return.
    nw::prefs().setInt(keys::RateUS, 1);
    nw::openUrl("market://details?id=" + nw::applicationIdentifier());
    playClick();
    setActive(Rateuspanel, false);
}

void GameManager::rateusno() {
    nw::prefs().setInt(keys::RateUS, 1);
    setActive(Rateuspanel, false);
    playClick();
}

void GameManager::rateuslater() {
    setActive(Rateuspanel, false);
    playClick();
}

namespace {
void askForVideo(GameManager& gm, std::function<void()> onReward) {
    // The empty function is tested first because calling an empty std::function throws. The empty
    // second argument means nothing runs when a video ends without paying.
    if (!gm.requestRewardedVideo || !gm.requestRewardedVideo(std::move(onReward), {}))
        nw::Log::info("no rewarded video is ready");
}
}  // namespace

void GameManager::ShowRewardedAd() {
    // The reward arrives later, when the mission may be gone, so the callback holds a Ref and
    // tests it instead of capturing this.
    nw::Ref<GameManager> self = *this;
    askForVideo(*this, [self] {
        if (self) self->RewardUser();
    });
}

void GameManager::BuyCoinPack1() {
    ShowRewardedAd();
}

void GameManager::DoubleReward() {
    nw::prefs().setInt(keys::doublereward, 1);
    ShowDoubleRewarde();
}

void GameManager::ShowDoubleRewarde() {
    nw::Ref<GameManager> self = *this;
    askForVideo(*this, [self] {
        if (self) self->DoubleRewardDone();
    });
}

void GameManager::RewardUser() {
    int balance = addCoins(500);
    if (coinsText) coinsText->text = std::to_string(balance);
    nw::prefs().setInt(keys::doublereward, 0);
}

void GameManager::DoubleRewardDone() {
    // AddCoins2 switches the whole button list on after its count, so it hides this entry a second
    // time.
    if (button.size() > 2) setActive(button[2], false);
    // The amount is the total SuccessRoutine stored; before a success it is still 0.
    startRoutine(AddCoins2(doublereward));
}

// Continues a run from its save point. It does not clear isGameOver, so a mission that has already
// ended stays ended.
void GameManager::RestGame() {
    if (!Savepoint || !resetpos) return;
    nw::prefs().setInt(keys::WatchADtoContiou, 0);
    if (vehicleObj) {
        vehicleObj->transform().setPosition(resetpos->transform().position());
        vehicleObj->transform().setRotation(resetpos->transform().rotation());
    }
    // A negative level counts as 0 here, which keeps the cast from turning it into a huge index.
    size_t level = currentLevel < 0 ? 0 : static_cast<size_t>(currentLevel);
    if (obj && animalpos && level < obj->Animals.size() && obj->Animals[level]) {
        obj->Animals[level]->transform().setPosition(animalpos->transform().position());
        obj->Animals[level]->transform().setRotation(animalpos->transform().rotation());
        // The chase starts over: run animation, speed and destination.
        if (level < obj->chase.size() && obj->chase[level]) obj->chase[level]->start();
    }
    setActive(WatchVideoAdPanel, false);
    setActive(gameplayPanel, true);
    if (timerobj)
        if (auto* clock = timerobj->getComponent<TimerCountDown>()) clock->totalTime += 40;
    setActive(levelCamera(*this), true);
    // A kinematic body ignores forces, so the car could not drive on without this.
    if (auto* body = bodyOf(vehicleObj)) body->isKinematic = false;
    if (vehicleObj)
        if (auto* money = vehicleObj->getComponent<moneyadd>()) money->oncetime1 = false;
}

}  // namespace game
