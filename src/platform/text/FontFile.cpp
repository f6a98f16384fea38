// The interface font's file through fontconfig.
#include "platform/text/FontFile.h"

#include <fontconfig/fontconfig.h>

namespace nw {

std::string interfaceFontFile() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    // Only outline formats: the atlas is baked from the font's outlines.
    FcPattern* want =
        FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:style=Book:fontformat=TrueType"));
    if (want) {
        FcConfigSubstitute(config, want, FcMatchPattern);
        FcDefaultSubstitute(want);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, want, &result)) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(want);
    }
    FcConfigDestroy(config);
    return file;
}

}  // namespace nw
