// Fuzzes the screen files: the input is built as a screen, with every behaviour kind the
// game has, into a fresh scene of a headless engine; any text is built or refused with
// log lines, and the scene runs a frame.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/ScreenLoader.h"
#include "scenes/BehaviourCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static nw::Engine* engine = [] {
        nw::Log::setEcho(false);
        auto folder = std::filesystem::temp_directory_path() /
                      ("nw-screens-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        auto* e = new nw::Engine;
        e->dataDir = folder.string();
        return e;
    }();
    nw::Log::clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine->buildScene("Fuzz", [&](nw::Scene& s) {
        (void)nw::loadScreenText(s, text, "fuzz.json", scenes::behaviourCatalog());
    });
    engine->frame(1.0f / 60);
    for (const auto& line : nw::Log::lines())
        if (line.formatted.find('\n') != std::string::npos) __builtin_trap();
    return 0;
}
