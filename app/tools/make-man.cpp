// Build tool: writes the game's manual page, made from its --help text, to the file given.
#include <fstream>
#include <iostream>

#include "AppVersion.h"
#include "CommandLine.h"
#include "ManPage.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-man FILE\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << nw::app::manPage(nw::app::usageText(), nw::appVersion());
    out.close();
    return out ? 0 : 1;
}
