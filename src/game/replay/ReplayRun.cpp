// Recording the run, the end panels' Replay and Save replay, and the replay's bar, controls
// and cameras.
#include "game/replay/ReplayRun.h"

#include <cmath>
#include <ctime>
#include <filesystem>

#include "game/mission/GameManager.h"
#include "game/progress/Keys.h"
#include "game/vehicle/TouchPlaces.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/replay/ReplayDeck.h"
#include "platform/store/PrefStore.h"
#include "platform/system/FileIo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace game {

namespace {

// Prepares an ordinary run's input tape and offers to replay or save it at the end, or, when the
// scene was loaded for a replay, controls the playback. Set-up picks one of these roles from the
// replay deck. In a replay, keys and bar presses arrive through callbacks held by the deck and
// meet in act, which changes the view, pause or speed and refreshes the bar. Update watches for
// the end panels, and lateUpdate moves the replay camera unless the game's own view is chosen.
constexpr float kOrbitDistance = 9;
constexpr float kOrbitHeight = 3.5f;
constexpr float kOrbitDegreesPerSecond = 25;
// The trackside camera stands ahead of the car and beside the road, and moves on ahead
// once the car is this far from it.
constexpr float kTracksideAhead = 35;
constexpr float kTracksideSide = 8;
constexpr float kTracksideHeight = 3;
constexpr float kTracksideRange = 45;

nw::ReplayDeck& deck() {
    return nw::ReplayDeck::of(nw::Engine::current());
}

bool endPanelShown(const GameManager& gm) {
    return (gm.missionCompletePanel && gm.missionCompletePanel->activeInHierarchy()) ||
           (gm.missionFailPanel && gm.missionFailPanel->activeInHierarchy());
}

// The end panel's own buttons are up once its count-up is over (and the success paid):
// leaving earlier would lose the reward.
bool endButtonsShown(const GameManager& gm) {
    auto up = [](const std::vector<nw::Ref<nw::GameObject>>& list) {
        // The first entry stands for the whole list; an empty list or an unset first entry counts
        // as not shown.
        return !list.empty() && list[0] && list[0]->activeInHierarchy();
    };
    return up(gm.button) || up(gm.levelfailt);
}

}  // namespace

const char* ReplayRun::viewName(View v) {
    switch (v) {
        case View::Follow:
            return "FOLLOW";
        case View::Orbit:
            return "ORBIT";
        case View::Trackside:
            return "TRACKSIDE";
    }
    return "FOLLOW";
}

// A pause hides the speed, so a replay paused at 2x reads PAUSED until it goes on.
std::string ReplayRun::barLine(View v, bool paused, int speed) {
    return std::string("REPLAY  ") +
           (paused      ? "PAUSED"
            : speed > 1 ? "2x"
                        : "1x") +
           "  " + viewName(v) + " camera";
}

std::string ReplayRun::replayPath(const std::string& dataDir, int mode, int level,
                                  const std::string& stamp) {
    // File names number career levels from one: mode 0 with level 2 gives career-3. The other
    // modes leave the level out.
    std::string what = mode == 0   ? "career-" + std::to_string(level + 1)
                       : mode == 1 ? std::string("free-ride")
                                   : std::string("coin-hunt");
    return dataDir + "/replays/" + what + "-" + stamp + ".txt";
}

void ReplayRun::start() {
    nw::ReplayDeck& d = deck();
    replaying_ = d.replaying();
    showButtons(false);
    if (replayBar) replayBar->setActive(replaying_);
    if (!replaying_) {
        // What a saved replay starts the mission with.
        nw::InputTape& tape = d.tape();
        tape.content = contentVersion;
        // Read at the start of the run, before play can change them; Replay writes the same keys
        // back before it reloads the scene.
        nw::PrefStore& store = nw::prefs();
        // The touch layout too: the run's fingers land on the controls where they stood.
        tape.settings = {{kTouchSizeKey, store.getInt(kTouchSizeKey, 100)},
                         {kTouchLeftHandKey, store.getInt(kTouchLeftHandKey)},
                         {keys::Mode, store.getInt(keys::Mode)},
                         {keys::LevelNo, store.getInt(keys::LevelNo)},
                         {keys::CurrentVehicle, store.getInt(keys::CurrentVehicle)}};
        tape.texts = {{kTouchPlacesKey, store.getString(kTouchPlacesKey)}};
        return;
    }

    nw::GameObject& cam = gameObject().scene().create("replayCamera");
    auto& c = cam.addComponent<nw::Camera>();
    c.depth = 50;  // over the game's own cameras while it is on
    c.fieldOfView = 55;
    if (GameManager* gm = GameManager::instance.get(); gm && gm->vehicleObj)
        c.subject = gm->vehicleObj->transform();
    // Off until act picks a view other than Follow.
    cam.setActive(false);
    camera_ = cam;

    // The callbacks capture this object while the deck lives on across scene loads, so onDestroy
    // has to clear them or the deck would call into a destroyed object.
    d.onKey = [this](nw::Key k) { control(k); };
    // No frame time comes with this call, so a fixed sixtieth of a second is used; at 25 degrees a
    // second the orbit turns about 0.42 degrees per call.
    d.onStill = [this] { poseCamera(1.0f / 60); };
    d.onPress = [this](nw::Vec2 p, bool down) { press(p, down); };
    // Recorded input fits the content it was driven on. With other level or car data the same
    // input would lead to a different run, so playback is refused.
    if (d.content() != contentVersion) {
        // Keeps update from calling showBar, which would hide the bar and the message set below.
        stopped_ = true;
        d.stop();
        for (auto& b : barButtons)
            if (b) b->setActive(false);
        nw::Log::info(
            "replay stopped: it was recorded on other content (the level or car files changed)");
        if (replayText) replayText->text = "This replay was recorded on other content: stopped";
        nw::Time::setTimeScale(0);
        if (d.scripted()) nw::Engine::current().quitRequested = true;
        return;
    }
    nw::Log::info("replay started");
    showBar();
}

void ReplayRun::onDestroy() {
    // deck() needs a current engine, and there may be none left when objects are destroyed at
    // shutdown.
    if (!nw::Engine::hasCurrent()) return;
    nw::ReplayDeck& d = deck();
    d.onKey = {};
    d.onStill = {};
    d.onPress = {};
}

void ReplayRun::showButtons(bool on) {
    for (auto& b : replayButtons)
        if (b) b->setActive(on);
    if (!on)
        for (auto& t : savedText)
            if (t) t->gameObject().setActive(false);
}

void ReplayRun::update() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    nw::ReplayDeck& d = deck();
    if (!replaying_ && d.recording()) {
        // A run an ad paused cannot be played again: the replay shows no ads.
        auto* ads = nw::Engine::current().system<nw::ads::AdNetworks>();
        // The flag latches, so the message is logged once and the replay buttons stay hidden at
        // the end, even if the ad closed long before.
        if (ads && ads->showing() && !adSeen_) {
            adSeen_ = true;
            nw::Log::info("replay: an ad played during the run, so it cannot be replayed");
        }
    }
    if (!ended_ && endPanelShown(*gm)) {
        ended_ = true;
        // Stops as the panel appears, so that presses on the panel itself stay off the tape.
        if (!replaying_) d.stopRecording();
    }
    if (ended_ && !buttonsShown_ && endButtonsShown(*gm)) {
        buttonsShown_ = true;
        showButtons(d.hasTape() && !adSeen_ && !stopped_);
    }
    if (replaying_ && !stopped_) showBar();
}

void ReplayRun::showBar() {
    nw::ReplayDeck& d = deck();
    if (!d.playing()) {
        // Run out: the game's own view again, and the end the run came to.
        if (camera_) camera_->setActive(false);
        if (replayBar) replayBar->setActive(false);
        return;
    }
    if (replayText) replayText->text = barLine(view_, d.paused, d.speed);
}

void ReplayRun::lateUpdate() {
    // Follow needs no posing, as the replay camera is off then. The unscaled frame time keeps the
    // orbit turning at the same pace whatever the game's time scale.
    if (replaying_ && deck().playing() && view_ != View::Follow)
        poseCamera(nw::Engine::current().unscaledDeltaTime());
}

void ReplayRun::control(nw::Key k) {
    switch (k) {
        case nw::Key::C:
        case nw::Key::PadX:
            return act(BarAction::Camera);
        case nw::Key::Space:
        case nw::Key::P:
        case nw::Key::PadA:
        case nw::Key::PadBack:
            return act(BarAction::Pause);
        case nw::Key::F:
        case nw::Key::N:
        case nw::Key::PadB:
            return act(BarAction::Speed);
        case nw::Key::Escape:
        case nw::Key::Return:
        case nw::Key::PadStart:
            return act(BarAction::End);
        default:
            return;
    }
}

void ReplayRun::act(BarAction a) {
    nw::ReplayDeck& d = deck();
    switch (a) {
        case BarAction::Camera:
            view_ = view_ == View::Follow  ? View::Orbit
                    : view_ == View::Orbit ? View::Trackside
                                           : View::Follow;
            // Makes the trackside view choose a new spot by the car's present place instead of
            // reusing one from an earlier visit.
            tracksideSet_ = false;
            if (camera_) camera_->setActive(view_ != View::Follow);
            // Places the camera at once, with no time passed, so it does not start from a stale
            // pose.
            if (view_ != View::Follow) poseCamera(0);
            break;
        case BarAction::Pause:
            d.paused = !d.paused;
            break;
        case BarAction::Speed:
            d.speed = d.speed > 1 ? 1 : 2;
            break;
        case BarAction::End:
            d.skipToEnd();
            break;
    }
    showBar();
}

int ReplayRun::barButtonAt(nw::Vec2 screenPos) const {
    nw::Engine& e = nw::Engine::current();
    const nw::Vec2 size = e.input().screenSize;
    // The y axis is flipped before the position is fitted to the canvas: on a screen 1080 high,
    // 1000 becomes 80.
    const nw::Vec2 ref = nw::CanvasTransform::fit(size.x, size.y)
                             .toReference(nw::Vec2{screenPos.x, size.y - screenPos.y});
    nw::GameObject* hit = nw::uiElementAt(e, ref);
    nw::Button* button = hit ? hit->getComponentInParent<nw::Button>() : nullptr;
    if (!button) return -1;
    // The index returned is later cast to a BarAction, so the wired order of the bar buttons must
    // match that enum.
    for (size_t i = 0; i < barButtons.size(); ++i)
        if (barButtons[i] && barButtons[i].get() == &button->gameObject() &&
            barButtons[i]->activeInHierarchy())
            return static_cast<int>(i);
    return -1;
}

// A button acts on release, and only if the release lands on the button the press began on, so
// sliding off cancels it. pressedButton_ carries that button's index from one call to the next,
// with -1 for none.
void ReplayRun::press(nw::Vec2 screenPos, bool down) {
    auto look = [&](int i, bool pressed) {
        if (i < 0 || static_cast<size_t>(i) >= barButtons.size() || !barButtons[i]) return;
        if (auto* b = barButtons[i]->getComponent<nw::Button>()) b->pressed = pressed;
    };
    const int at = barButtonAt(screenPos);
    if (down) {
        // Resets a button left over from a press whose release did not arrive, which would
        // otherwise go on looking pressed.
        look(pressedButton_, false);
        pressedButton_ = at;
        look(at, true);
        return;
    }
    const int was = pressedButton_;
    look(was, false);
    pressedButton_ = -1;
    // The upper limit keeps further buttons in the list from being cast to values above End.
    if (was >= 0 && was == at && was <= static_cast<int>(BarAction::End))
        act(static_cast<BarAction>(was));
}

void ReplayRun::poseCamera(float dt) {
    GameManager* gm = GameManager::instance.get();
    if (!camera_ || !gm || !gm->vehicleObj) return;
    const nw::Transform& car = gm->vehicleObj->transform();
    const nw::Vec3 target = car.position() + nw::Vec3{0, 0.8f, 0};
    nw::Vec3 eye;
    if (view_ == View::Orbit) {
        orbitAngle_ = std::fmod(orbitAngle_ + kOrbitDegreesPerSecond * dt, 360.0f);
        eye = car.position() +
              nw::Quat::euler(0, orbitAngle_, 0) * nw::Vec3{0, 0, -kOrbitDistance} +
              nw::Vec3{0, kOrbitHeight, 0};
    } else {
        if (!tracksideSet_ || nw::distance(tracksidePoint_, car.position()) > kTracksideRange) {
            // Ahead along the car's heading, beside its path.
            nw::Vec3 ahead = car.forward();
            ahead.y = 0;
            // A car pointing almost straight up or down leaves too short a vector to normalise
            // once y is dropped, so the world's z axis stands in.
            ahead = ahead.magnitude() > 1e-3f ? ahead.normalized() : nw::Vec3{0, 0, 1};
            const nw::Vec3 side{ahead.z, 0, -ahead.x};
            // For a car at the origin heading along z, side is (1, 0, 0) and the point is (8, 3,
            // 35). That is about 36 from the car, inside the range of 45, so the camera stays put
            // while the car drives up to it and past.
            tracksidePoint_ = car.position() + ahead * kTracksideAhead + side * kTracksideSide +
                              nw::Vec3{0, kTracksideHeight, 0};
            tracksideSet_ = true;
        }
        eye = tracksidePoint_;
    }
    const nw::Vec3 look = target - eye;
    // With the eye on the target there is no direction to look in, so the camera keeps its last
    // pose.
    if (look.magnitude() < 1e-3f) return;
    camera_->transform().setPositionAndRotation(eye, nw::Quat::lookRotation(look.normalized()));
}

void ReplayRun::Replay() {
    nw::ReplayDeck& d = deck();
    if (!d.hasTape()) return;
    // Has to come before the writes below, which would otherwise change the player's saved
    // settings.
    d.arm();
    // Into the scratch layer the arming began: the run's start, whatever changed since.
    nw::PrefStore& store = nw::prefs();
    for (const auto& [key, value] : d.tape().settings) store.setInt(key, value);
    // An empty text deletes its key, so that a value set since the run is not left in place.
    for (const auto& [key, text] : d.tape().texts)
        if (text.empty())
            store.deleteKey(key);
        else
            store.setString(key, text);
    nw::Engine& e = nw::Engine::current();
    // Loading the same scene again runs start anew, which finds the deck replaying and takes the
    // playback role.
    e.loadScene(e.activeScene().buildIndex());
}

void ReplayRun::SaveReplay() {
    nw::ReplayDeck& d = deck();
    GameManager* gm = GameManager::instance.get();
    const std::string& dataDir = nw::Engine::current().dataDir;
    if (!d.hasTape() || !gm || dataDir.empty()) return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // Fixed-width fields from year down to second make the files of one level sort by time.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string path = replayPath(dataDir, gm->currentMode, gm->currentLevel, stamp);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string why;
    std::string shown;
    if (nw::writeWholeFile(path, nw::tapeScript(d.tape()), &why)) {
        nw::Log::info("replay saved as " + path);
        shown = "Saved: replays/" + std::filesystem::path(path).filename().string();
    } else {
        nw::Log::error("replay not saved: " + path + ": " + why);
        shown = "The replay could not be saved";
    }
    for (auto& t : savedText) {
        if (!t) continue;
        t->text = shown;
        t->gameObject().setActive(true);
    }
}

const nw::WiringTable& ReplayRun::wiring() {
    static const auto w = nw::Wiring<ReplayRun>()
                              .ref(NW_NAMED(ReplayRun, replayBar))
                              .ref(NW_NAMED(ReplayRun, replayText))
                              .list(NW_NAMED(ReplayRun, barButtons))
                              .list(NW_NAMED(ReplayRun, replayButtons))
                              .list(NW_NAMED(ReplayRun, savedText))
                              .op(NW_NAMED(ReplayRun, Replay))
                              .op(NW_NAMED(ReplayRun, SaveReplay));
    return w.table();
}

}  // namespace game
