// Fuzzes the prefab files: the input is written as a prefab file in a folder of its own and
// placed, with every behaviour kind the game has, into a fresh scene of a headless engine;
// any text is built or refused with one-line log lines, and the scene runs a frame.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Prefabs.h"
#include "scenes/BehaviourCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nw-prefabs-fuzz-" + std::to_string(::getpid()));
    static nw::Engine* engine = [] {
        nw::Log::setEcho(false);
        std::filesystem::create_directories(folder / "prefabs");
        auto* e = new nw::Engine;
        e->dataDir = folder.string();
        return e;
    }();
    nw::Log::clear();
    std::ofstream(folder / "prefabs" / "fuzz.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine->buildScene("Fuzz", [&](nw::Scene& s) {
        // A fresh library each time, so the file is read anew; it may name itself.
        nw::Prefabs prefabs((folder / "prefabs").string(), scenes::behaviourCatalog());
        (void)prefabs.place(s, "fuzz", nullptr, {}, nw::Quat{});
    });
    engine->frame(1.0f / 60);
    for (const auto& line : nw::Log::lines())
        if (line.formatted.find('\n') != std::string::npos) __builtin_trap();
    return 0;
}
