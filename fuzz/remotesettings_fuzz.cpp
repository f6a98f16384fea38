// Fuzzes the remote settings readers: the input is installed as the local file, then read
// back as the refresh cache over it; either way any text leaves readable values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/JsonValue.h"
#include "platform/services/RemoteRefresh.h"
#include "platform/services/RemoteSettings.h"

namespace {
const std::filesystem::path& cacheFile() {
    static const std::filesystem::path f = [] {
        auto p = std::filesystem::temp_directory_path() /
                 ("nw-remote-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p / "remote-cache.json";
    }();
    return f;
}

// A key of the text reads as other than the default only when it holds that very number
// (within the range of an int) or flag; a repeated key counts last.
void readAll(const std::string& text) {
    const auto j = nw::JsonValue::parse(text);
    if (!j || !j->isObject()) return;
    for (const auto& [key, ignored] : j->members()) {
        (void)ignored;
        const nw::JsonValue* v = nullptr;
        for (const auto& [k, value] : j->members())
            if (k == key) v = &value;
        const int got = nw::remote::getInt(key, 7);
        if (got != 7 && !(v->isInteger() && v->integer() == got)) __builtin_trap();
        if (!nw::remote::getBool(key, true) && !(v->isBool() && !v->boolean())) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (nw::Log::setEcho(false), true);
    (void)quiet;
    nw::Log::clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    nw::remote::installRemoteSettings(text, "remote-settings.json");
    readAll(text);
    std::ofstream(cacheFile(), std::ios::binary | std::ios::trunc) << text;
    nw::remote::applyCache(cacheFile().string());
    readAll(text);
    nw::remote::clearRemoteSettings();
    // Values of another type or out of range read as the default.
    if (nw::remote::getInt("AdsOn", 7) != 7 || !nw::remote::getBool("AdsOn", true))
        __builtin_trap();
    for (const auto& line : nw::Log::lines())
        if (line.formatted.find('\n') != std::string::npos) __builtin_trap();
    return 0;
}
