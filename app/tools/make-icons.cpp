// Build tool: writes the game's icon as hicolor PNGs, <out>/<n>x<n>/apps/<name>.png for
// each size given, from the same drawing the window uses.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/render/PngWriter.h"
#include "platform/system/AppIcon.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make-icons OUT_DIR NAME SIZE...\n");
        return 2;
    }
    const std::string out = argv[1], name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "make-icons: bad size %s\n", argv[i]);
            return 2;
        }
        const std::string n = std::to_string(size);
        if (!nw::writePng(out + "/" + n + "x" + n + "/apps/" + name + ".png", size, size,
                          nw::drawAppIcon(size)))
            return 1;
    }
    return 0;
}
