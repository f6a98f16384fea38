// nitroway: the game's executable.
#include <cstdio>

#include "AppVersion.h"

int main() {
    std::printf("nitroway %s\n", nw::appVersion());
    return 0;
}
