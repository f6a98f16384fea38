// Fuzzes the command-line parser: the input is split at zero bytes into arguments; every
// accepted run has its numbers within range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    auto env = [](const std::string& name) -> std::optional<std::string> {
        if (name == "HOME") return std::string("/home/fuzz");
        return std::nullopt;
    };
    auto parsed = nw::app::parseCommandLine(args, env);
    if (auto* o = std::get_if<nw::app::AppOptions>(&parsed)) {
        if (!(std::isfinite(o->dt) && o->dt > 0)) __builtin_trap();
        if (!(std::isfinite(o->seconds) && o->frames >= -1 && o->scene >= 0)) __builtin_trap();
        if (!o->help && !o->version && o->dataDir.empty()) __builtin_trap();
    }
    return 0;
}
