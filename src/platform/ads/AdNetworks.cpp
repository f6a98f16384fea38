// Ad slots, loads and the ad on screen.
#include "platform/ads/AdNetworks.h"

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace nw::ads {

namespace {
// Built on the first call and kept for the whole process, so it outlives any one engine and a
// later engine's networks start from the same settings.
AdSettings& installed() {
    static AdSettings s;
    return s;
}
bool& interactiveFlag() {
    static bool on = false;
    return on;
}
}  // namespace

AdNetworks::AdNetworks(AdSettings settings) : settings_(std::move(settings)) {}

// Gives the game its time scale and volume back before the showing ad is dropped, since nothing
// would restore them afterwards. Pending load, show and close handlers are discarded without being
// called. The hold flag is left as it was.
void AdNetworks::restart(AdSettings settings) {
    if (showing_ && pauseTaken_ && Engine::hasCurrent()) {
        Engine::current().setTimeScale(resumeScale_);
        AudioListener::setVolume(resumeVolume_);
    }
    settings_ = std::move(settings);
    slots_.clear();
    showing_.reset();
    showDone_ = {};
    closeWatchers_.clear();
    posted_.clear();
    started_ = {};
    pauseTaken_ = false;
}

void AdNetworks::beginFrame() {
    // Unscaled time is needed because a showing ad sets the time scale to 0; scaled time would
    // stand still and the ad would never run out.
    if (Engine::hasCurrent()) tick(Engine::current().unscaledDeltaTime());
}

void AdNetworks::tick(float dt) {
    if (showing_ && Engine::hasCurrent()) {
        Engine& e = Engine::current();
        if (!pauseTaken_) {
            // On the first tick of an ad the game's own values are saved before they are zeroed.
            // On later ticks a non-zero value can only have been set since the last one, so a
            // scale of 0.5 asked for during the ad is what the game gets back.
            resumeScale_ = e.timeScale();
            resumeVolume_ = AudioListener::volume();
            pauseTaken_ = true;
        } else {
            // Asked for during the ad: kept for its end.
            if (e.timeScale() != 0) resumeScale_ = e.timeScale();
            if (AudioListener::volume() != 0) resumeVolume_ = AudioListener::volume();
        }
        e.setTimeScale(0);
        AudioListener::setVolume(0);
    }
    std::vector<std::function<void()>> posted;
    // Swapped out before running, so a function that posts another one queues it for the next tick
    // instead of growing the vector being walked.
    posted.swap(posted_);
    for (auto& fn : posted) fn();
    // Answers are collected here and called after the loop, because a handler may call load() or
    // restart(), which change the slot map being walked.
    std::vector<std::pair<LoadDone, bool>> answers;
    for (auto& [k, slot] : slots_) {
        if (slot.state != Slot::State::Loading) continue;
        slot.wait -= dt;
        if (slot.wait > 0) continue;
        AdUnitSettings& unit = settings_.networks[static_cast<size_t>(std::get<0>(k))]
                                   .units[static_cast<size_t>(std::get<1>(k))];
        // A stock of -1 counts as available and is not reduced. A stock of 1 fills once, drops to
        // 0, and later loads then end Empty.
        bool filled = unit.fills && unit.stock != 0;
        if (filled && unit.stock > 0) --unit.stock;
        slot.state = filled ? Slot::State::Ready : Slot::State::Empty;
        for (auto& w : slot.waiting) answers.emplace_back(std::move(w), filled);
        slot.waiting.clear();
    }
    for (auto& [done, filled] : answers)
        if (done) done(filled, filled ? "" : "No fill");
    if (showing_) {
        // With length 3 and ticks of 0.5 the ad is over on the sixth. One set to end as Failed is
        // over on its first pass here, whatever its length. In interactive mode a rewarded ad that
        // has run out stays up until close() or skip().
        showing_->elapsed += dt;
        bool over = showing_->ends == ShowResult::Failed || !showing_->counting();
        bool waitsForClose = interactive() && showing_->kind == AdKind::Rewarded;
        if (over && !(waitsForClose && showing_->ends != ShowResult::Failed))
            finishShow(showing_->ends);
    }
}

void AdNetworks::load(Network n, AdKind k, const std::string& place, LoadDone done) {
    Slot& slot = slots_[key(n, k, place)];
    if (slot.state == Slot::State::Ready) {
        if (done) done(true, "");
        return;
    }
    // The handler joins the queue before the Loading check, so callers that ask during a running
    // load share its single answer.
    if (done) slot.waiting.push_back(std::move(done));
    if (slot.state == Slot::State::Loading) return;
    slot.state = Slot::State::Loading;
    // Even a latency of 0 is answered by a later pass through tick(), not inside this call.
    slot.wait = settings_.network(n).unit(k).latency;
}

bool AdNetworks::isReady(Network n, AdKind k, const std::string& place) const {
    auto it = slots_.find(key(n, k, place));
    return it != slots_.end() && it->second.state == Slot::State::Ready;
}

bool AdNetworks::isLoading(Network n, AdKind k, const std::string& place) const {
    auto it = slots_.find(key(n, k, place));
    return it != slots_.end() && it->second.state == Slot::State::Loading;
}

bool AdNetworks::show(Network n, AdKind k, const std::string& place, ShowDone done) {
    if (held_ || showing_ || !isReady(n, k, place)) return false;
    // Showing uses the ad up, so this slot needs another load before it can show again.
    slots_[key(n, k, place)].state = Slot::State::Empty;
    const AdUnitSettings& unit = settings_.network(n).unit(k);
    showing_ = ShowingAd{n, k, place, unit.length, 0, unit.ends};
    showDone_ = std::move(done);
    pauseTaken_ = false;
    Log::info(std::string("ad shown: ") + networkName(n) + " " + kindName(k) +
              (place.empty() ? "" : " at " + place));
    return true;
}

void AdNetworks::skip() {
    // Works at any point of the video: one that has run out and is waiting for Close still ends as
    // Skipped.
    if (showing_ && showing_->kind == AdKind::Rewarded) finishShow(ShowResult::Skipped);
}

void AdNetworks::close() {
    if (showing_ && !showing_->counting()) finishShow(showing_->ends);
}

// Needs an ad on screen. All state of the show is cleared before the handlers run, so a handler
// may show the next ad at once, and its close watchers will not be mixed with the old ones.
void AdNetworks::finishShow(ShowResult r) {
    static const char* const kResults[] = {"Failed", "Skipped", "Finished"};
    ShowingAd ad = *showing_;
    showing_.reset();
    // An ad closed before its first tick never paused the game, and the resume values would then
    // be left over from an earlier ad.
    if (pauseTaken_ && Engine::hasCurrent()) {
        Engine::current().setTimeScale(resumeScale_);
        AudioListener::setVolume(resumeVolume_);
    }
    pauseTaken_ = false;
    Log::info(std::string("ad closed: ") + networkName(ad.network) + " " + kindName(ad.kind) +
              " (" + kResults[static_cast<int>(r)] + ")");
    ShowDone done = std::move(showDone_);
    showDone_ = {};
    std::vector<ShowDone> watchers;
    watchers.swap(closeWatchers_);
    if (done) done(r);
    for (auto& w : watchers) w(r);
}

AdNetworks& networks() {
    Engine& e = Engine::current();
    if (auto* n = e.system<AdNetworks>()) return *n;
    return e.addSystem(std::make_unique<AdNetworks>(installed()));
}

void installSettings(const AdSettings& settings) {
    installed() = settings;
    if (!Engine::hasCurrent()) return;
    // Networks not made yet need no restart; networks() builds them from the settings just stored.
    if (auto* n = Engine::current().system<AdNetworks>()) n->restart(settings);
}

void setInteractive(bool on) {
    interactiveFlag() = on;
}

bool interactive() {
    return interactiveFlag();
}

}  // namespace nw::ads
