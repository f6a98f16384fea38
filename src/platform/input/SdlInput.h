// The desktop's devices feeding the input state: SDL keyboard, mouse (primary pointer,
// wheel; a touch too when the game runs its android branch), touch screens and game
// controllers (stick and d-pad steer as the arrow keys, triggers and face buttons as
// throttle, brake and the game's action keys).
#pragma once

#include <map>

#include "platform/input/Keys.h"

union SDL_Event;

namespace nw {

class Engine;

// Game controller buttons and axes, as synthetic events name them.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
};
enum class PadAxis { LeftX, LeftY, TriggerLeft, TriggerRight };

class SdlInputFeed {
public:
    explicit SdlInputFeed(Engine& engine) : engine_(engine) {}
    ~SdlInputFeed();
    // Window size in points and drawable size in pixels (they differ on high-density screens).
    void setWindowSize(int windowW, int windowH, int drawableW, int drawableH);
    void handle(const SDL_Event& e);
    // Releases everything held (the window lost focus).
    void releaseAll();

private:
    // A key is held while any of its sources (keyboard, mouse, pad, a pad axis) holds it.
    void key(Key k, bool down, unsigned source);
    void pointer(int x, int y);
    float sx_ = 1, sy_ = 1;
    int drawableH_ = 720;
    Engine& engine_;
    std::map<Key, unsigned> held_;      // key -> bits of the sources holding it
    std::map<int, void*> controllers_;  // instance id -> SDL_GameController
    std::map<int, Key> axisKeys_;       // controller axis*2 + side -> key held by it
    bool mouseTouch_ = false;
};

// The SDL scancode of a key (0 for none), for synthetic events.
int sdlScancode(Key k);
Key keyFromScancode(int scancode);
// SDL's numbers of a pad button and axis, for synthetic events.
int sdlPadButton(PadButton b);
int sdlPadAxis(PadAxis a);

}  // namespace nw
