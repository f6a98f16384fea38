// Mission setup and the controller's per-frame duties.
#include "game/mission/GameManager.h"

#include "game/mission/objective.h"
#include "game/progress/Keys.h"
#include "game/progress/SceneHelpers.h"
#include "game/progress/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Saturating.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/PhysicsSettings.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenCapture.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/TextAnimation.h"

namespace game {

// Sets up a mission when the controller wakes and then serves it each frame. awake publishes the
// shared instance, clears the run flags, and turns saved prefs into a vehicle, a level index, a
// time budget and the mode's scene objects. Placement comes after those choices because it needs
// both the vehicle and currentLevel, and the vehicle is switched on after that. update keeps the
// coin label current and drives the win sequence, while LightsAnim is a separate coroutine that
// counts down and releases the AI cars.
nw::Ref<GameManager> GameManager::instance;

namespace {

// Index into a scene-wired list, or none (with an error) when the saved value is out of range.
template <class T>
const T* entry(const std::vector<T>& list, int i, const char* what) {
    // The returned pointer aims into the list itself, so it holds only while that list is not
    // resized; callers here use it at once.
    if (i >= 0 && static_cast<size_t>(i) < list.size()) return &list[static_cast<size_t>(i)];
    nw::Log::error(std::string(what) + " has no entry " + std::to_string(i));
    return nullptr;
}

}  // namespace

void GameManager::awake() {
    auto& prefs = nw::prefs();
    Savepoint = false;
    prefs.setInt(keys::doublereward, 0);
    Follow = false;
    GameoverOnce = false;
    instance = this;
    win = false;
    gameover = false;

    nw::AudioListener::setVolume(prefs.getInt(keys::Sound) == 1 ? 1.0f : 0.0f);

    prefs.setInt(keys::gameplay, 1);
    if (coinsText) coinsText->text = std::to_string(prefs.getInt(keys::Coins));
    prefs.setInt(keys::Sceneno, 2);

    nw::Engine::current().targetFrameRate = 60;
    // TimerCountDown counts in scaled time, so a time scale left at another value would make the
    // mission clock run at the wrong rate.
    nw::Time::setTimeScale(1);
    CollectCheckPoint = 0;

    obj = nw::findObjectOfType<objective>();

    currentVehicle = prefs.getInt(keys::CurrentVehicle);
    // Index 0 is stored even when the list is empty, which is why the next line checks for
    // emptiness before indexing.
    if (!entry(vehicles, currentVehicle, "vehicles")) currentVehicle = 0;  // a bad saved index
    if (!vehicles.empty()) vehicleObj = vehicles[static_cast<size_t>(currentVehicle)];

    nw::physicsSettings().mobileController = nw::MobileController::TouchScreen;

    int mode = prefs.getInt(keys::Mode);
    auto farClip = [&](float d) {
        if (maincam)
            if (auto* cam = maincam->getComponent<nw::Camera>()) cam->farClipPlane = d;
    };
    bool openMode = false;
    if (mode == 1) {
        totalTime = 1500;
        setActive(freeMode, true);
        // Level 20 lies just past the career range 0 to 19. Both open modes use it, so they share
        // the start marker at child index 20 of vehiclePos.
        currentLevel = 20;
        setActive(nosbtn, true);
        farClip(1000);
        currentMode = mode;
        openMode = true;
    } else if (prefs.getInt(keys::CoinsMode) == 1 && mode == 2) {
        // Coin hunt needs the CoinsMode flag as well as mode 2; mode 2 without the flag takes the
        // career branch below.
        totalTime = 2400;
        currentLevel = 20;
        setActive(CoinMode, true);
        setActive(nosbtn, true);
        farClip(1000);
        openMode = true;
    } else {
        // With LevelNo 3, a wired currentMode of 0 gives level 3 and a currentMode of 1 gives
        // level 23. Level 23 still reads its time and reward at index 23, but switches on nothing
        // from levels, which serves 0 to 19. An index missing from a list logs an error and leaves
        // the earlier value in place.
        currentLevel = nw::saturatingAdd(prefs.getInt(keys::LevelNo), currentMode * 20);
        if (const float* t = entry(leveltime, currentLevel, "leveltime")) totalTime = *t;
        if (const int* r = entry(levelsreward, currentLevel, "levelsreward")) levelreward = *r;
        if (currentLevel >= 0 && currentLevel <= 19)
            if (auto* l = entry(levels, currentLevel, "levels")) setActive(*l, true);
    }

    if (vehicleObj && vehiclePos) {
        if (currentLevel >= 0 && static_cast<size_t>(currentLevel) < vehiclePos->childCount()) {
            nw::Transform& marker = vehiclePos->child(static_cast<size_t>(currentLevel));
            vehicleObj->transform().setPosition(marker.position());
            vehicleObj->transform().setLocalRotation(marker.rotation());
        } else {
            nw::Log::error("no start marker for level " + std::to_string(currentLevel));
        }
    }

    // These figures replace the car's own tuning in free ride and coin hunt; career cars keep what
    // their component holds.
    if (openMode && vehicleObj) {
        if (auto* car = vehicleObj->getComponent<nw::CarPhysics>()) {
            car->engineTorque = 2500;
            car->maxspeed = 260;
            car->maxEngineRPM = 6999.66f;
        }
    }

    // Comes after placement and tuning, so a vehicle the scene left inactive first appears at its
    // marker with its final values.
    if (vehicleObj) vehicleObj->setActive(true);
    invoke(&GameManager::followtime, 3);
}

void GameManager::followtime() {
    Follow = true;
}

void GameManager::update() {
    if (nw::Input::getActionDown(nw::Action::Screenshot))
        nw::ScreenCapture::captureToScreenshots(ss);
    // The balance label follows every coin change within a frame; an unchanged store needs
    // no read.
    if (coinsText && nw::prefs().revision() != coinsRevision) {
        coinsRevision = nw::prefs().revision();
        coinsText->text = std::to_string(nw::prefs().getInt(keys::Coins));
    }
    // Runs again in each frame while win stays true, so a step that must happen once needs its own
    // guard inside SuccessSequence.
    if (win) SuccessSequence();
}

// Timeline in seconds from the start: "3" at 0, "2" at 1.5, "1" at 3, the beep at 4, "Go" at 4.5,
// and the label hidden at 6. The beep leads "Go" by half a second, so changing one wait shifts
// everything after it.
nw::Routine<> GameManager::LightsAnim() {
    auto show = [this](const char* label) {
        if (!countText) return;
        countText->text = label;
        if (auto* anim = countText->getComponent<nw::TextAnimation>()) anim->restart();
    };
    auto play = [](nw::AudioClipPtr SoundManager::*clip) {
        if (SoundManager::instance)
            SoundManager::instance->PlayOneShotClip((*SoundManager::instance).*clip);
    };
    auto lights = [this](nw::Color red, nw::Color green) {
        if (lightsMatRed) lightsMatRed->setColor("_Color", red);
        if (lightsMatGreen) lightsMatGreen->setColor("_Color", green);
    };

    lights({1, 0, 0, 1}, {0, 0.2f, 0, 1});
    show("3");
    play(&SoundManager::bipClip);
    co_await nw::Wait{1.5f};
    show("2");
    play(&SoundManager::bipClip);
    co_await nw::Wait{1.5f};
    show("1");
    play(&SoundManager::bipClip);
    co_await nw::Wait{1.0f};
    play(&SoundManager::beepClip);
    co_await nw::Wait{0.5f};
    show("Go");
    lights({0.5f, 0, 0, 1}, {0, 1, 0, 1});
    // MissionKeys starts a pause or a reset only while this panel is active, so showing it here
    // also opens those keys to the player.
    setActive(gameplayPanel, true);
    for (auto& ai : aiVehicles)
        if (ai) ai->setEnabled(true);
    co_await nw::Wait{1.5f};
    if (countText) countText->gameObject().setActive(false);
}

}  // namespace game
