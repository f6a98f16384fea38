// The one interface font of the program, from the file fontconfig names.
#include "platform/core/Log.h"
#include "platform/text/Font.h"
#include "platform/text/FontFile.h"

namespace nw {

Font& Font::shared() {
    static Font font;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const std::string file = interfaceFontFile();
        if (file.empty())
            Log::error("no font found through fontconfig (labels will not be drawn)");
        else
            font.load(file);
    }
    return font;
}

}  // namespace nw
