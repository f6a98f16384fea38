// SDL events to input state events. Positions become pixels with the origin bottom-left.
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace nw {
namespace {

// Translates SDL events into the engine's queued input and maps keys and pad controls to SDL's
// numbers. The handle method sorts each event: buttons and keys go through key(), which merges
// several sources per key and queues only real changes, while positions, scrolling, touches and
// analog axes are queued directly. Stick and trigger motion feeds both paths, as key presses past
// a threshold and as axis values. setWindowSize has to run before mouse events and after each
// resize, since it supplies the scale and height used to place the pointer. releaseAll clears what
// is held when a pad goes away or focus is lost.
struct ScanKey {
    SDL_Scancode sc;
    Key key;
};

// Keys outside the letter, digit and function key runs, searched in both directions. Return stands
// before the keypad's Enter because sdlScancode takes the first match for a key; swapping them
// would change its answer for Key::Return.
const ScanKey kScanKeys[] = {
    {SDL_SCANCODE_SPACE, Key::Space},       {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_KP_ENTER, Key::Return},   {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},           {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},  {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl}, {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},      {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_UP, Key::UpArrow},        {SDL_SCANCODE_DOWN, Key::DownArrow},
    {SDL_SCANCODE_LEFT, Key::LeftArrow},    {SDL_SCANCODE_RIGHT, Key::RightArrow},
};

// SDL numbers the middle button 2 and the right one 3; here right is 1 and middle 2, as InputState
// counts them. Every other button gives 0.
int sdlButtonIndex(uint8_t b) {
    return b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : 0;
}
// Must agree with InputState's own mapping, or mouseButton(1) would read a different key from the
// one queued here.
Key mouseKey(int i) {
    return i == 1 ? Key::Mouse1 : i == 2 ? Key::Mouse2 : Key::Mouse0;
}

// Controller buttons as the pad's own keys; what they do is the bindings'.
Key controllerButtonKey(uint8_t b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::PadRight;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::PadB;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::PadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::PadY;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::PadStart;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::PadBack;
        // Buttons without a key of their own end here, and key() drops None.
        default:
            return Key::None;
    }
}

// In SDL's raw axis units, which run from -32768 to 32767, so a stick or trigger acts as a key
// beyond about 37% of its travel.
constexpr int kAxisThreshold = 12000;

// One bit per source that can hold a key down, combined in held_. Axis slots start at bit 8 to
// stay clear of these three; the highest slot in use, 11 for the right trigger, gives 16384.
constexpr unsigned kKeyboard = 1, kMouse = 2, kPadButtons = 4;
constexpr unsigned axisSource(int slot) {
    return 8u << slot;
}

}  // namespace

// Letters, 1 to 9 and F1 to F12 are consecutive in both numberings, so an offset is enough: Key::C
// is A plus 2. Zero needs its own line because SDL puts it after 9 while Key puts it before 1.
// Mouse and pad keys have no scancode and give 0, SDL_SCANCODE_UNKNOWN.
int sdlScancode(Key k) {
    int i = static_cast<int>(k);
    if (k >= Key::A && k <= Key::Z) return SDL_SCANCODE_A + (i - static_cast<int>(Key::A));
    if (k >= Key::Alpha1 && k <= Key::Alpha9)
        return SDL_SCANCODE_1 + (i - static_cast<int>(Key::Alpha1));
    if (k == Key::Alpha0) return SDL_SCANCODE_0;
    if (k >= Key::F1 && k <= Key::F12) return SDL_SCANCODE_F1 + (i - static_cast<int>(Key::F1));
    for (const ScanKey& s : kScanKeys)
        if (s.key == k) return s.sc;
    return 0;
}

// The reverse of sdlScancode, except that the keypad's Enter also becomes Return. Unmapped
// scancodes give None, which key() ignores.
Key keyFromScancode(int sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return Key::Alpha0;
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + sc - SDL_SCANCODE_F1);
    for (const ScanKey& s : kScanKeys)
        if (s.sc == sc) return s.key;
    return Key::None;
}

// Closes the pads still connected; this has to happen before SDL itself is shut down.
SdlInputFeed::~SdlInputFeed() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
}

// SDL reports the mouse in window units, which differ from pixels on high-density screens: a
// window 1280 wide with 2560 pixels gives a scale of 2. A zero size falls back to 1 instead of
// dividing by zero.
void SdlInputFeed::setWindowSize(int ww, int wh, int dw, int dh) {
    sx_ = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1;
    sy_ = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1;
    drawableH_ = dh;
}

int sdlPadButton(PadButton b) {
    switch (b) {
        case PadButton::A:
            return SDL_CONTROLLER_BUTTON_A;
        case PadButton::B:
            return SDL_CONTROLLER_BUTTON_B;
        case PadButton::X:
            return SDL_CONTROLLER_BUTTON_X;
        case PadButton::Y:
            return SDL_CONTROLLER_BUTTON_Y;
        case PadButton::Back:
            return SDL_CONTROLLER_BUTTON_BACK;
        case PadButton::Start:
            return SDL_CONTROLLER_BUTTON_START;
        case PadButton::LeftShoulder:
            return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
        case PadButton::RightShoulder:
            return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        case PadButton::DpadUp:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case PadButton::DpadDown:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case PadButton::DpadLeft:
            return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case PadButton::DpadRight:
            return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    }
    // Reached only by a value outside the cases above. Leaving out a default lets compilers warn
    // when an enumerator has no case.
    return SDL_CONTROLLER_BUTTON_INVALID;
}

int sdlPadAxis(PadAxis a) {
    switch (a) {
        case PadAxis::LeftX:
            return SDL_CONTROLLER_AXIS_LEFTX;
        case PadAxis::LeftY:
            return SDL_CONTROLLER_AXIS_LEFTY;
        case PadAxis::TriggerLeft:
            return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        case PadAxis::TriggerRight:
            return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    }
    return SDL_CONTROLLER_AXIS_INVALID;
}

// Queues a key only when its first source presses or its last one lets go. With PadLeft held by
// the d-pad (4) and the stick (8) the mask is 12; releasing the d-pad leaves 8 and queues nothing,
// and centring the stick reaches 0 and queues the release.
void SdlInputFeed::key(Key k, bool down, unsigned source) {
    if (k == Key::None) return;
    unsigned& h = held_[k];
    unsigned now = down ? (h | source) : (h & ~source);
    bool was = h != 0, is = now != 0;
    h = now;
    if (was != is)
        engine_.input().queueKey(k, is);  // key repeat and a second source change nothing
}

void SdlInputFeed::pointer(int x, int y) {
    // SDL counts y downwards from the top, so it is scaled and then subtracted: at height 1440 and
    // scale 2, y 100 becomes 1240.
    Vec2 p{static_cast<float>(x) * sx_,
           static_cast<float>(drawableH_) - static_cast<float>(y) * sy_};
    engine_.input().queuePointer(p);
    // Continues the finger that handle began on Android while the left button is down.
    if (mouseTouch_) engine_.input().queueTouch(0, p, TouchPhase::Moved);
}

// Queues a release for every held key, whatever its source. A real release arriving later finds
// the mask already 0 and queues nothing more.
void SdlInputFeed::releaseAll() {
    for (auto& [k, sources] : held_)
        if (sources) {
            sources = 0;
            engine_.input().queueKey(k, false);
        }
    // Forgotten too, so a stick still pushed presses its key again on its next motion event.
    axisKeys_.clear();
}

void SdlInputFeed::handle(const SDL_Event& e) {
    InputState& in = engine_.input();
    bool android = engine_.platform == "android";
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            key(keyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN, kKeyboard);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
            pointer(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Vec2 p{static_cast<float>(e.button.x) * sx_,
                   static_cast<float>(drawableH_) - static_cast<float>(e.button.y) * sy_};
            // Sent with the click, so the press has its position even when no motion event came
            // before it.
            in.queuePointer(p);
            key(mouseKey(sdlButtonIndex(e.button.button)), down, kMouse);
            // On Android a mouse also plays as finger 0, an id the real fingers leave free by
            // adding 1 to theirs.
            if (android && e.button.button == SDL_BUTTON_LEFT) {
                in.queueTouch(0, p, down ? TouchPhase::Began : TouchPhase::Ended);
                mouseTouch_ = down;
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            in.queueScroll(static_cast<float>(e.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger ids are 64-bit; the lowest bits tell fingers apart well enough.
            int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff) + 1;
            // Finger positions arrive as fractions of the window from the top left: (0.25, 0.25)
            // on a 1280 by 720 screen becomes (320, 540).
            float w = static_cast<float>(in.screenSize.x), h = static_cast<float>(in.screenSize.y);
            Vec2 p{e.tfinger.x * w, h - e.tfinger.y * h};
            TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                            : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                     : TouchPhase::Moved;
            in.queueTouch(id, p, ph);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here the event carries a device index, but on removal it carries an instance id, so
            // the map is keyed by the latter. A pad that fails to open is skipped.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
                controllers_.erase(it);
                // An unplugged pad may send no releases of its own. This lets go of keyboard and
                // mouse keys as well.
                releaseAll();
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            key(controllerButtonKey(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN,
                kPadButtons);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // The left stick as the d-pad, the triggers as keys of their own.
            Key neg = Key::None, pos = Key::None;
            // SDL's vertical axis is negative upwards, hence PadUp on the negative side. Triggers
            // have only a positive side, and other axes press no keys.
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    neg = Key::PadLeft, pos = Key::PadRight;
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    neg = Key::PadUp, pos = Key::PadDown;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    pos = Key::PadRightTrigger;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    pos = Key::PadLeftTrigger;
                    break;
                default:
                    break;
            }
            int v = e.caxis.value;
            // Two slots per axis, negative then positive, so left X uses 0 and 1 and left Y uses 2
            // and 3.
            int base = e.caxis.axis * 2;
            // Turns a stream of positions into single presses and releases, with axisKeys_
            // remembering which slots are on. A jump from -20000 to 20000 on left X releases
            // PadLeft through slot 0, then presses PadRight through slot 1.
            auto drive = [&](int slot, Key k, bool on) {
                if (k == Key::None) return;
                bool was = axisKeys_.count(slot) > 0;
                if (on && !was) {
                    axisKeys_[slot] = k;
                    key(k, true, axisSource(slot));
                } else if (!on && was) {
                    axisKeys_.erase(slot);
                    key(k, false, axisSource(slot));
                }
            };
            drive(base, neg, v < -kAxisThreshold);
            drive(base + 1, pos, v > kAxisThreshold);
            // The stick's sideways lean and the triggers also go as how far they are pushed,
            // past small dead zones: the stick steers by its lean (and feeds the tilt scheme,
            // as a phone's tilt would), the triggers drive and brake by their pull.
            const float pushed = std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
            // Which of them steers, drives and brakes is the bindings' (PadSteer...).
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // Values inside the dead zone are queued as 0, not skipped, because an axis holds
                // its last value until changed. Outside it the lean is not rescaled, so it steps
                // from 0 to about 0.1.
                const float lean = std::fabs(pushed) < 0.1f ? 0.0f : pushed;
                in.queueAxis("Tilt", lean);
                in.queueAxis(kPadLeftX, lean);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX) {
                in.queueAxis(kPadRightX, std::fabs(pushed) < 0.1f ? 0.0f : pushed);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                // A raw pull of 1638 still gives 0 and 1639 gives about 0.05. The analog value
                // therefore starts well before the trigger's key is pressed.
                in.queueAxis(kPadRightTrigger, pushed < 0.05f ? 0.0f : pushed);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
                in.queueAxis(kPadLeftTrigger, pushed < 0.05f ? 0.0f : pushed);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            // Releases made while another window has the focus may not arrive here, and the keys
            // would stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
            break;
        default:
            break;
    }
}

}  // namespace nw
