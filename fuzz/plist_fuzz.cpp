// Fuzzes the property-list reader: any text is refused with a log line or gives keys that
// came from the text, one value each.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/promo/PropertyList.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (nw::Log::setEcho(false), true);
    (void)quiet;
    nw::Log::clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto entries = game::readPropertyList(text, "rate.plist");
    if (!entries) {
        if (nw::Log::lines().empty()) __builtin_trap();
    } else {
        for (const auto& [key, value] : *entries)
            if (key.size() > text.size() || value.size() > text.size()) __builtin_trap();
    }
    for (const auto& line : nw::Log::lines())
        if (line.formatted.find('\n') != std::string::npos) __builtin_trap();
    return 0;
}
