// The stand-in ad networks behind the four clients: ad slots that load in real time over
// game frames, fill or not as the settings say, and one ad at a time on screen. While an
// ad shows the game is paused and silent (time scale and volume 0 from the next frame, the
// earlier values back when it closes), as a phone game pauses under the network's own
// activity. Every answer
// and ending arrives on the main thread at the start of a frame.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/core/EngineSystem.h"

namespace nw {
class Engine;
}

namespace nw::ads {

struct ShowingAd {
    Network network;
    AdKind kind;
    std::string place;
    float length = 0;
    float elapsed = 0;
    ShowResult ends = ShowResult::Finished;
    bool counting() const { return elapsed < length; }
};

using LoadDone = std::function<void(bool filled, const std::string& message)>;
using ShowDone = std::function<void(ShowResult)>;

class AdNetworks final : public EngineSystem {
public:
    explicit AdNetworks(AdSettings settings);
    void beginFrame() override;
    // Advances loads and the showing ad by `dt` seconds of real time.
    void tick(float dt);

    // Starts a load unless one is running or an ad is already there; `done` comes when it
    // ends (at once, with success, when an ad is already there).
    void load(Network n, AdKind k, const std::string& place, LoadDone done = {});
    bool isReady(Network n, AdKind k, const std::string& place) const;
    bool isLoading(Network n, AdKind k, const std::string& place) const;
    // Takes the ready ad and shows it; false, and nothing shown, when none is ready or
    // another ad is on screen.
    bool show(Network n, AdKind k, const std::string& place, ShowDone done = {});
    const ShowingAd* showing() const { return showing_ ? &*showing_ : nullptr; }
    // While held (a replay) nothing is shown: show() refuses as with no ad ready.
    void hold(bool on) { held_ = on; }
    bool held() const { return held_; }
    // Also tells `fn` how the ad now on screen ends (after its own handler).
    void whenClosed(ShowDone fn) {
        if (showing_) closeWatchers_.push_back(std::move(fn));
    }
    // Ends a rewarded video early as skipped.
    void skip();
    // Ends an ad whose countdown has run out (the desktop's Close button).
    void close();

    // Runs `fn` at the start of the next frame, on the main thread (the networks' events).
    void post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }
    // Starts over with other settings: nothing loaded, nothing on screen.
    void restart(AdSettings settings);

    const AdSettings& settings() const { return settings_; }
    // Clients that have been started on these networks (a new engine starts none).
    bool started(Network n) const { return started_[static_cast<size_t>(n)]; }
    void markStarted(Network n) { started_[static_cast<size_t>(n)] = true; }
    bool present(Network n) const { return settings_.network(n).present; }

private:
    bool held_ = false;
    struct Slot {
        enum class State { Empty, Loading, Ready } state = State::Empty;
        float wait = 0;
        std::vector<LoadDone> waiting;
    };
    using Key = std::tuple<int, int, std::string>;
    static Key key(Network n, AdKind k, const std::string& place) {
        return {static_cast<int>(n), static_cast<int>(k), place};
    }
    void finishShow(ShowResult r);

    AdSettings settings_;
    std::map<Key, Slot> slots_;
    std::optional<ShowingAd> showing_;
    ShowDone showDone_;
    std::vector<std::function<void()>> posted_;
    std::vector<ShowDone> closeWatchers_;
    std::array<bool, 4> started_{};
    bool pauseTaken_ = false;
    float resumeScale_ = 1;
    float resumeVolume_ = 1;
};

// The networks of the running engine, made (with the settings last installed) on first use.
AdNetworks& networks();
// Installs the settings the next engine's networks start with and gives the running engine
// networks with them.
void installSettings(const AdSettings& settings);
// Desktop: a finished rewarded video waits for Close. Elsewhere every ad closes by itself
// when its time is up.
void setInteractive(bool on);
bool interactive();

}  // namespace nw::ads
