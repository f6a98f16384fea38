// Wiring the command line to the engine, the scene registry and a run loop.
#include "App.h"

#include <signal.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <unordered_map>

#include "AppVersion.h"
#include "ContentDir.h"
#include "InputRecorder.h"
#include "InputScript.h"
#include "RunLog.h"
#include "SceneDump.h"
#include "ScriptFeeder.h"
#include "platform/audio/SoundCapture.h"
#include "platform/backend/ErrorBox.h"
#include "platform/backend/RunLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "scenes/GameScenes.h"

namespace nw::app {
namespace {

volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void onStopSignal(int) {
    gStopSignal = 1;
}

// Ctrl-C or a kill ends the run at the next frame, so the dump is still written; a second
// one falls back to the default and ends the process.
struct StopSignals {
    struct sigaction oldInt = {};
    struct sigaction oldTerm = {};
    StopSignals() {
        gStopSignal = 0;
        struct sigaction sa = {};
        sa.sa_handler = onStopSignal;
        sa.sa_flags = SA_RESETHAND;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &oldInt);
        sigaction(SIGTERM, &sa, &oldTerm);
    }
    ~StopSignals() {
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGTERM, &oldTerm, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// A replayed recording's "dt" lines: the time of each frame they name.
std::function<float(long, float)> frameTimes(const std::vector<ScriptEvent>& script) {
    std::unordered_map<long, float> times;
    for (const ScriptEvent& e : script)
        if (e.action == ScriptAction::FrameTime) times[e.frame] = e.value;
    if (times.empty()) return {};
    return [times = std::move(times)](long frame, float dt) {
        auto it = times.find(frame);
        return it == times.end() ? dt : it->second;
    };
}

// Started, the run's lines go to `runLog` as well; the caller stops that once the engine,
// whose teardown logs too, is gone.
int run(const AppOptions& o, const std::string& contentDir, std::vector<ScriptEvent> script,
        std::optional<RunLog>& runLog, std::ostream& err) {
    // Past a file size limit (ulimit -f) a write would kill the process; ignored, the write
    // fails instead, and the store and file writers say so and carry on.
    std::signal(SIGXFSZ, SIG_IGN);
    // On the heap, with the run log: in the browser the frames run after the page's first
    // call has left this function (its stack reused), and nothing is torn down.
    auto ownedEngine = std::make_unique<Engine>();
    Engine& engine = *ownedEngine;
    scenes::registerGameScenes(engine);
    if (!engine.hasScene(o.scene)) {
        err << "nitroway: --scene " << o.scene << ": no scene has that build index\n";
        return 2;
    }
    if (!o.logFile.empty()) {
        if (!std::ofstream(o.logFile, std::ios::app)) {
            err << "nitroway: --log " << o.logFile << ": cannot open the file for writing\n";
            return 2;
        }
        Log::setFile(o.logFile);
    }
    std::unique_ptr<InputRecorder> recorder;
    if (!o.recordFile.empty()) {
        recorder = std::make_unique<InputRecorder>(engine, o.recordFile);
        if (!recorder->ok()) {
            std::string why;
            recorder->finish(why);
            err << "nitroway: " << why << "\n";
            return 2;
        }
    }

    engine.dataDir = o.dataDir;
    engine.controllerMappingsFile = o.controllerMappings;
    engine.contentDir = contentDir;
    engine.platform = o.platform;
    engine.adSettingsFile = o.adSettings;
    engine.remoteSettingsFile = o.remoteSettings;
    engine.adTests = o.adTests;
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    if (ec) Log::error("cannot create the data folder " + o.dataDir + ": " + ec.message());
    runLog.emplace(o.dataDir);
    if (runLog->isOpen()) {
        runLog->write("nitroway " + std::string(appVersion()) + ", started " + utcNow());
        Log::setMirror([&runLog](std::string_view line) { runLog->write(line); });
    } else {
        Log::error(runLog->why() + "; this run keeps no log file");
    }
    engine.setPrefs(std::make_unique<PrefStore>(o.dataDir));
    for (const auto& [key, value] : o.sets) engine.prefs().setInt(key, value);
    for (const auto& [key, value] : o.defaults)
        if (!engine.prefs().hasKey(key)) engine.prefs().setInt(key, value);
    scenes::applySavedSettings(engine);
    engine.loadScene(o.scene);

    RunOptions run;
    run.maxFrames = o.frames;
    run.maxSeconds = o.seconds;
    run.dt = o.dt;
    run.screenshots = o.screenshots;
    if (o.drawShots) run.offscreenShots = openOffscreenShots;
    run.frameTime = frameTimes(script);
    run.startFailed = [&err, &runLog](const std::string& why) {
        err << "nitroway: " << why << "\n";
        runLog->write("nitroway: " + why);
    };
    ScriptFeeder feeder(std::move(script));
    if (recorder) feeder.pressed = [r = recorder.get()](const std::string& n) { r->pressed(n); };
    run.beforeFrame = [feeder = std::move(feeder), r = recorder.get()](
                          Engine& e, long frame, double unscaledTime) mutable {
        if (r) r->framesDone();
        if (gStopSignal) {
            Log::info("stop requested by a signal");
            e.quitRequested = true;
            return;
        }
        feeder(e, frame, unscaledTime);
    };

    SoundCapture* sound = nullptr;
    if (!o.soundFile.empty()) sound = &engine.addSystem(std::make_unique<SoundCapture>(engine));

    int rc;
    {
        StopSignals signals;
        rc = o.headless ? runHeadless(engine, run) : runDesktop(engine, run);
    }
    if (recorder) {
        std::string why;
        if (!recorder->finish(why)) {
            Log::error(why);
            if (rc == 0) rc = 1;
        }
    }
    if (sound) {
        std::string why;
        if (!sound->write(o.soundFile, why)) {
            Log::error(why);
            if (rc == 0) rc = 1;
        }
    }
    if (!o.dumpFile.empty()) {
        std::string why;
        if (!writeSceneDump(engine, o.dumpFile, why)) {
            Log::error(why);
            if (rc == 0) rc = 1;
        }
    }
    return rc;
}

}  // namespace

int runApp(const std::vector<std::string>& args, const EnvLookup& env, std::ostream& out,
           std::ostream& err) {
    auto parsed = parseCommandLine(args, env);
    if (auto* e = std::get_if<std::string>(&parsed)) {
        err << "nitroway: " << *e << "\n";
        return 2;
    }
    const AppOptions& o = std::get<AppOptions>(parsed);
    if (o.help) {
        out << usageText();
        return 0;
    }
    if (o.version) {
        out << "nitroway " << appVersion() << "\n";
        return 0;
    }
    // A folder that cannot be made is the machine's problem and the run goes on with the store
    // in memory; a file given as the folder is a mistake on the command line.
    if (std::error_code ec;
        std::filesystem::exists(o.dataDir, ec) && !std::filesystem::is_directory(o.dataDir, ec)) {
        err << "nitroway: --data-dir " << o.dataDir << ": is a file, not a folder\n";
        return 2;
    }
    if (std::error_code ec;
        !o.contentDir.empty() && !std::filesystem::is_directory(o.contentDir, ec)) {
        err << "nitroway: --content-dir " << o.contentDir << ": no such folder\n";
        return 2;
    }
    std::vector<ScriptEvent> script;
    if (!o.inputFile.empty()) {
        auto events = readInputScript(o.inputFile);
        if (auto* e = std::get_if<std::string>(&events)) {
            err << "nitroway: " << *e << "\n";
            return 2;
        }
        script = std::move(std::get<std::vector<ScriptEvent>>(events));
    }
    // Without its content the game has no scenes to build: said before anything is touched,
    // and in a box too when started from a desktop menu, where nobody reads this line.
    const std::filesystem::path exe = executablePath();
    const std::string contentDir = resolveContentDir(o.contentDir, exe);
    if (contentDir.empty()) {
        const std::string why = "no content folder at " + installedContentDir(exe).string() +
                                " (the game is not installed whole); --content-dir names one";
        err << "nitroway: " << why << "\n";
        if (!o.headless) showErrorBox(why);
        return 2;
    }
    auto runLog = std::make_unique<std::optional<RunLog>>();
    int rc = run(o, contentDir, std::move(script), *runLog, err);
    Log::setMirror({});
    if (!o.logFile.empty()) {
        if (Log::fileFailed()) {
            err << "nitroway: --log " << o.logFile << ": writing the log failed\n";
            if (rc == 0) rc = 1;
        }
        Log::setFile("");  // after the engine, whose teardown may log
    }
    return rc;
}

int runApp(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return runApp(args, processEnv, std::cout, std::cerr);
}

}  // namespace nw::app
