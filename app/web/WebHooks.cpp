// What a page's script may ask of the running game: the scene dump that --dump writes at the
// end of a desktop run, at any moment (the browser test reads the screens, the car and the
// coins from it). Browser build only.
#include <emscripten.h>

#include <string>

#include "SceneDump.h"
#include "platform/core/Engine.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* nw_scene_dump() {
    static std::string text;
    text = nw::app::dumpScenes(nw::Engine::current()).dump();
    return text.c_str();
}
