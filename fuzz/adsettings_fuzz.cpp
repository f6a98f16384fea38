// Fuzzes the ad networks' settings reader: any text gives settings whose times are finite
// and within an hour, whose stocks are a count or "never runs out", and one-line log lines.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ads/AdSettings.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (nw::Log::setEcho(false), true);
    (void)quiet;
    nw::Log::clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const nw::ads::AdSettings s = nw::ads::parseAdSettings(text, "ads.json");
    for (const auto& n : s.networks)
        for (const auto& u : n.units) {
            if (!(std::isfinite(u.latency) && u.latency >= 0 && u.latency <= 3600))
                __builtin_trap();
            if (!(std::isfinite(u.length) && u.length >= 0 && u.length <= 3600)) __builtin_trap();
            if (u.stock < -1) __builtin_trap();
            const int ends = static_cast<int>(u.ends);
            if (ends < 0 || ends > 2) __builtin_trap();
        }
    for (const auto& line : nw::Log::lines())
        if (line.formatted.find('\n') != std::string::npos) __builtin_trap();
    return 0;
}
