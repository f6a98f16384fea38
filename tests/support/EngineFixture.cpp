// The shared engine fixture and its hook recorder.
#include "support/EngineFixture.h"

#include <chrono>
#include <thread>

namespace nw::test {

// Turns engine callbacks into an ordered list of text entries and drives the engine frame by
// frame. A recorder's hook writes its label and the hook's name through mark into the log, which
// adds the frame number; then it runs the action a test stored under that name. Recorders and
// recording systems made through one fixture share its log, so their entries interleave in call
// order.
void HookLog::add(std::string text) {
    // Entries added while no engine is current get frame -1, the same value firstFrame returns for
    // text it does not find.
    long frame = Engine::hasCurrent() ? Engine::current().frameCount() : -1;
    entries_.push_back(Entry{frame, std::move(text)});
}

std::vector<std::string> HookLog::all() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.text);
    return out;
}

std::vector<std::string> HookLog::inFrame(long frame) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.frame == frame) out.push_back(e.text);
    return out;
}

std::vector<std::string> HookLog::matching(std::string_view part) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.text.find(part) != std::string::npos) out.push_back(e.text);
    return out;
}

std::vector<std::string> HookLog::take() {
    std::vector<std::string> out = all();
    entries_.clear();
    return out;
}

long HookLog::firstFrame(std::string_view text) const {
    for (const auto& e : entries_)
        if (e.text == text) return e.frame;
    return -1;
}

int HookLog::count(std::string_view text) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.text == text) ++n;
    return n;
}

void Recorder::mark(std::string_view what) {
    log_.add(label_ + "." + std::string(what));
}

void Recorder::hook(const char* name, bool perFrame) {
    // The entry goes in before the action runs, so whatever the action itself logs comes after its
    // hook.
    if (!perFrame || recordFrameHooks) mark(name);
    auto it = on.find(name);
    if (it != on.end()) {
        auto action = it->second;  // the action may replace itself
        action(*this);
    }
}

EngineTest::EngineTest() {
    Log::setEcho(false);
    Log::clear();
    engine.dataDir = dataDir_.str();
    engine.contentDir = NW_SOURCE_DATA_DIR;
}

EngineTest::~EngineTest() = default;

bool EngineTest::stepUntil(const std::function<bool()>& done, float seconds, float dt) {
    // The quotient is cut to a whole number: 1 second at a dt of 0.25 gives at most 4 frames, and
    // less than one dt gives none, which leaves only the final check.
    for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
        if (done()) return true;
        step(1, dt);
    }
    return done();
}

bool EngineTest::waitUntil(const std::function<bool()>& done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of 0.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void EngineTest::TearDown() {
    for (GameObject* o : engine.allObjects())
        if (o)
            for (Recorder* r : o->getComponents<Recorder>()) r->on.clear();
}

void EngineTest::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine.frame(dt);
}

Scene& EngineTest::build(const SceneBuilder& builder, const std::string& name) {
    return engine.buildScene(name, builder);
}

GameObject& EngineTest::make(std::string name, GameObject* parent) {
    return scene().create(std::move(name), parent);
}

Recorder& EngineTest::record(GameObject& obj, std::string label) {
    return obj.addComponent<Recorder>(hooks, std::move(label));
}

RecordingSystem& EngineTest::recordSystems() {
    return engine.addSystem(std::make_unique<RecordingSystem>(hooks));
}

}  // namespace nw::test
