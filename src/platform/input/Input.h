// The input of one frame: keys with down/held/up edges, the primary pointer, touches and
// named axes ("Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal", "Vertical").
// Devices and scripts queue events; they become visible together at the frame's input step.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/input/Bindings.h"
#include "platform/input/Keys.h"
#include "platform/math/Math.h"

namespace nw {

// The analog axes a game pad feeds, each past its dead zone and 0 at rest: the left stick's
// lean (-1 left to 1 right) and the right and left triggers (0 to 1).
inline constexpr const char* kPadSteer = "PadSteer";
inline constexpr const char* kPadThrottle = "PadThrottle";
inline constexpr const char* kPadBrake = "PadBrake";
// Those three read the pad axes the bindings name for them (the sticks' sideways lean and the
// triggers, fed under these names), unless a script sets them by name itself.
inline constexpr const char* kPadLeftX = "PadLeftX";
inline constexpr const char* kPadRightX = "PadRightX";
inline constexpr const char* kPadLeftTrigger = "PadLeftTrigger";
inline constexpr const char* kPadRightTrigger = "PadRightTrigger";

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left as engines report touches
    Vec2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Sees every event as it is queued, before the frame it belongs to: a recording of a run's
// input is made from these.
struct InputObserver {
    virtual ~InputObserver() = default;
    virtual void key(Key k, bool down) = 0;
    virtual void pointer(Vec2 screenPos) = 0;
    virtual void scroll(float amount) = 0;
    virtual void axis(const std::string& name, float value) = 0;
    virtual void touch(int fingerId, Vec2 screenPos, TouchPhase phase) = 0;
    // The events heard since the last call became a frame of `unscaledDt` seconds.
    virtual void frame(float /*unscaledDt*/) {}
};

class InputState {
public:
    // Observers hear what devices and scripts queue, not what a replay feeds; each must
    // outlive its use or be removed.
    void addObserver(InputObserver* observer);
    void removeObserver(InputObserver* observer);
    // While a sink is set, what devices and scripts queue goes to it (observers still hear
    // it) and not to the game: a replay plays its own input, queued inside a TapeFeed.
    void divertTo(InputObserver* sink) { sink_ = sink; }
    struct TapeFeed {
        explicit TapeFeed(InputState& in) : in_(in) { in_.feeding_ = true; }
        ~TapeFeed() { in_.feeding_ = false; }
        TapeFeed(const TapeFeed&) = delete;
        TapeFeed& operator=(const TapeFeed&) = delete;

    private:
        InputState& in_;
    };
    // Everything the game can read and everything queued for the next frame, without the
    // observers and the sink: what a replay starts from.
    InputState snapshot() const;
    void restore(const InputState& from);
    // Tells `o` what is queued for the next frame, in the order it will apply.
    void tellQueued(InputObserver& o) const;
    // The axes set by name (pads, scripts), as they stand.
    const std::map<std::string, float>& setAxes() const { return setAxes_; }
    // Feeding side (device backends and the input script).
    void queueKey(Key k, bool down);
    void queuePointer(Vec2 screenPos);  // origin bottom-left, pixels
    void queueScroll(float amount);
    void queueAxis(const std::string& name, float value);  // held until changed
    void queueTouch(int fingerId, Vec2 screenPos, TouchPhase phase);
    // Makes this frame's queued events visible; called by the engine at the input step.
    void beginFrame(float deltaTime);

    // Reading side.
    bool key(Key k) const { return held_[idx(k)]; }
    bool keyDown(Key k) const { return down_[idx(k)]; }
    bool keyUp(Key k) const { return up_[idx(k)]; }
    bool anyKey() const;
    bool anyKeyDown() const;
    // The game's actions, through the bindings: held, pressed or released this frame by
    // any of their keys.
    bool action(Action a) const;
    bool actionDown(Action a) const;
    bool actionUp(Action a) const;
    bool mouseButton(int b) const { return key(mouseKey(b)); }
    bool mouseButtonDown(int b) const { return keyDown(mouseKey(b)); }
    bool mouseButtonUp(int b) const { return keyUp(mouseKey(b)); }
    Vec2 mousePosition() const { return pointer_; }
    float axis(const std::string& name) const;
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }

    // Set by the interface layer each frame: the pointer (or a touch) is over a control.
    bool pointerOverUI = false;
    // Screen size in pixels, for scaling pointer axes.
    Vec2 screenSize{1280, 720};
    // What the actions are bound to (the "Horizontal" and "Vertical" axes follow them).
    Bindings bindings;

private:
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    static Key mouseKey(int b) { return b == 1 ? Key::Mouse1 : b == 2 ? Key::Mouse2 : Key::Mouse0; }

    struct KeyEvent {
        Key key;
        bool down;
    };
    struct TouchEvent {
        int finger;
        Vec2 pos;
        TouchPhase phase;
    };
    // Whether a queued event reaches the game; observers and the sink are told here.
    template <class Tell>
    bool pass(Tell&& tell);

    std::vector<InputObserver*> observers_;
    InputObserver* sink_ = nullptr;
    bool feeding_ = false;
    std::vector<KeyEvent> keyQueue_;
    std::vector<TouchEvent> touchQueue_;
    bool pointerQueued_ = false;
    Vec2 queuedPointer_;
    float queuedScroll_ = 0;
    std::map<std::string, float> setAxes_;

    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::array<bool, kKeys> held_{}, down_{}, up_{};
    Vec2 pointer_, pointerDelta_;
    float scroll_ = 0;
    float horizontal_ = 0, vertical_ = 0;
    std::vector<Touch> touches_;
};

// Game-facing reads of the running engine's input.
namespace Input {
bool getAction(Action a);
bool getActionDown(Action a);
bool getActionUp(Action a);
bool getKey(Key k);
bool getKeyDown(Key k);
bool getKeyUp(Key k);
bool getMouseButton(int b);
bool getMouseButtonDown(int b);
bool getMouseButtonUp(int b);
Vec2 mousePosition();
float getAxis(const std::string& name);
int touchCount();
const Touch& getTouch(int i);
bool isPointerOverUI();
}  // namespace Input

}  // namespace nw
