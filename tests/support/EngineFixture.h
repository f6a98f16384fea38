// The shared engine fixture: one running engine per test with its own data folder, frame
// stepping, and a recorder behaviour that writes every hook it receives into a shared log,
// so tests can compare the order of hooks with a table.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/TempDir.h"

namespace nw::test {

// What the recorders saw, as "<label>.<what>" entries stamped with the frame they came in.
class HookLog {
public:
    struct Entry {
        long frame;
        std::string text;
    };

    void add(std::string text);
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> all() const;
    std::vector<std::string> inFrame(long frame) const;
    // Only the entries starting with `prefix` (a label such as "A." or a hook such as ".update").
    std::vector<std::string> matching(std::string_view part) const;
    // Everything so far, then forgets it.
    std::vector<std::string> take();
    // The frame of the first entry equal to `text`, or -1.
    long firstFrame(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

// A behaviour that records its lifecycle hooks and runs a test's action inside any of them:
// `on["update"] = [](Recorder& r) { ... };`. Delayed calls aim at ping/pong.
class Recorder : public Behaviour {
public:
    Recorder(HookLog& log, std::string label) : log_(log), label_(std::move(label)) {}

    const std::string& label() const { return label_; }
    // Per-frame hooks (fixedUpdate, update, lateUpdate) are recorded unless this is off;
    // their actions run either way.
    bool recordFrameHooks = true;
    std::map<std::string, std::function<void(Recorder&)>> on;

    // Writes "<label>.<what>" into the log.
    void mark(std::string_view what);

    void ping() { hook("ping", false); }
    void pong() { hook("pong", false); }

    void awake() override { hook("awake", false); }
    void onEnable() override { hook("onEnable", false); }
    void start() override { hook("start", false); }
    void fixedUpdate() override { hook("fixedUpdate", true); }
    void update() override { hook("update", true); }
    void lateUpdate() override { hook("lateUpdate", true); }
    void onDisable() override { hook("onDisable", false); }
    void onDestroy() override { hook("onDestroy", false); }

    HookLog& log() const { return log_; }

private:
    void hook(const char* name, bool perFrame);

    HookLog& log_;
    std::string label_;
};

// A system that records the engine's calls at its points of the frame.
class RecordingSystem : public EngineSystem {
public:
    explicit RecordingSystem(HookLog& log) : log_(log) {}
    void fixedStep(float) override { log_.add("sys.fixedStep"); }
    void beginFrame() override { log_.add("sys.beginFrame"); }
    void animate(float) override { log_.add("sys.animate"); }
    void render() override { log_.add("sys.render"); }

private:
    HookLog& log_;
};

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    EngineTest();
    ~EngineTest() override;
    // Drops the recorders' actions before the engine tears the scenes down: they may capture
    // locals of the test body, which are gone by then.
    void TearDown() override;

    // Runs `frames` frames of `dt` seconds of real time each.
    void step(int frames = 1, float dt = kFrame);
    // Frames of `dt` until `done` holds or `seconds` of frame time have run; true if it held.
    bool stepUntil(const std::function<bool()>& done, float seconds, float dt = kFrame);
    // Frames with real time passing (for work on other threads: downloads, decoding) until
    // `done` holds or `seconds` of real time have passed; true if it held.
    bool waitUntil(const std::function<bool()>& done, double seconds = 5);
    // Replaces the running scene by what `builder` makes; it wakes at once and starts next frame.
    Scene& build(const SceneBuilder& builder, const std::string& name = "Test");
    Scene& scene() { return engine.activeScene(); }
    GameObject& make(std::string name, GameObject* parent = nullptr);
    Recorder& record(GameObject& obj, std::string label);
    // Adds a recording system, for tests that check where systems run in the frame.
    RecordingSystem& recordSystems();

    const std::filesystem::path& dataPath() const { return dataDir_.path(); }

private:
    // A fresh folder for the saved store, removed after the engine is gone: declared first,
    // it outlives the engine and its store.
    TempDir dataDir_{"engine-test"};

protected:
    HookLog hooks;  // before the engine: its teardown still calls recorders
    Engine engine;
};

}  // namespace nw::test
