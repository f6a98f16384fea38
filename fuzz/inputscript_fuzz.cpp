// Fuzzes the input-script reader: any text is either events within their ranges or one
// error line naming the file and line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = nw::app::parseInputScript(text, "fuzz.txt");
    if (auto* err = std::get_if<std::string>(&parsed)) {
        if (err->rfind("fuzz.txt:", 0) != 0) __builtin_trap();
        return 0;
    }
    for (const auto& e : std::get<std::vector<nw::app::ScriptEvent>>(parsed)) {
        if (!std::isfinite(e.x) || !std::isfinite(e.y) || !std::isfinite(e.value)) __builtin_trap();
        if (e.atFrame ? e.frame < 1 : !(e.seconds >= 0)) __builtin_trap();
    }
    return 0;
}
