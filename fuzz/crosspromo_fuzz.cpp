// Fuzzes the cross-promotion descriptor reader: any text is rejected or gives a version of
// at least zero and a bounded list of apps, each with a plain package id.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/promo/SelfCrossPromotionHandler.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (nw::Log::setEcho(false), true);
    (void)quiet;
    nw::Log::clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto d = game::SelfCrossPromotionHandler::parseResponse(text);
    if (d) {
        if (d->Version < 0 || d->AppsCount < 0) __builtin_trap();
        if (d->Items.size() != static_cast<size_t>(d->AppsCount)) __builtin_trap();
        for (const auto& item : d->Items)
            if (item.Id.empty() || item.Id.find_first_of("/\\:") != std::string::npos)
                __builtin_trap();
    }
    for (const auto& line : nw::Log::lines())
        if (line.formatted.find('\n') != std::string::npos) __builtin_trap();
    return 0;
}
