// nitroway: the game's executable. Everything it does is in the nw_app library.
#include "App.h"

int main(int argc, char** argv) {
    return nw::app::runApp(argc, argv);
}
