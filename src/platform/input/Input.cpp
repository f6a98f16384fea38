// Input state of a frame: queued events applied at the input step, axes derived from them.
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace nw {

// Gathers input events between frames and turns them into the state that game code reads during a
// frame. Each queue call first goes through pass(), which tells the observers and may divert the
// event to a sink instead of the queue. beginFrame() then applies what was queued, working out key
// edges, pointer movement, touch phases and the gliding axes, so it has to run once per frame
// before anything is read. The functions in namespace Input forward to the current engine's state.
void InputState::addObserver(InputObserver* observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

// The list holds bare pointers, so an observer has to be removed before it is destroyed. Removing
// one that is not listed does nothing.
void InputState::removeObserver(InputObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// Queued events are copied along with the applied state; only the links to observers and sink, and
// the feeding flag, are left out.
InputState InputState::snapshot() const {
    InputState copy = *this;
    copy.observers_.clear();
    copy.sink_ = nullptr;
    copy.feeding_ = false;
    return copy;
}

void InputState::restore(const InputState& from) {
    // The assignment below overwrites every member, and a snapshot carries no observers or sink,
    // so this state's own are set aside first and put back after.
    auto observers = std::move(observers_);
    InputObserver* sink = sink_;
    bool feeding = feeding_;
    *this = from;
    observers_ = std::move(observers);
    sink_ = sink;
    feeding_ = feeding;
}

// Replays what is waiting, grouped by sort rather than in order of arrival. Axis values are not
// included, because queueAxis() stores them at once.
void InputState::tellQueued(InputObserver& o) const {
    for (const KeyEvent& e : keyQueue_) o.key(e.key, e.down);
    if (pointerQueued_) o.pointer(queuedPointer_);
    if (queuedScroll_ != 0) o.scroll(queuedScroll_);
    for (const TouchEvent& e : touchQueue_) o.touch(e.finger, e.pos, e.phase);
}

// True means the caller should queue the event itself. While feeding_ is set nobody is told;
// otherwise the observers hear of it, and a sink, if there is one, takes it in place of the queue.
// This walks the live list, so an observer must not add or remove observers while being told.
template <class Tell>
bool InputState::pass(Tell&& tell) {
    if (feeding_) return true;
    for (InputObserver* o : observers_) tell(*o);
    if (!sink_) return true;
    tell(*sink_);
    return false;
}

void InputState::queueKey(Key k, bool down) {
    if (pass([&](InputObserver& o) { o.key(k, down); })) keyQueue_.push_back({k, down});
}

// Only the last position before the frame is kept, while queueScroll() adds its amounts up.
void InputState::queuePointer(Vec2 screenPos) {
    if (!pass([&](InputObserver& o) { o.pointer(screenPos); })) return;
    pointerQueued_ = true;
    queuedPointer_ = screenPos;
}

void InputState::queueScroll(float amount) {
    if (pass([&](InputObserver& o) { o.scroll(amount); })) queuedScroll_ += amount;
}

// Takes effect immediately, without waiting for beginFrame(), and the value stands until another
// is queued under the same name.
void InputState::queueAxis(const std::string& name, float value) {
    if (pass([&](InputObserver& o) { o.axis(name, value); })) setAxes_[name] = value;
}

void InputState::queueTouch(int fingerId, Vec2 screenPos, TouchPhase phase) {
    if (pass([&](InputObserver& o) { o.touch(fingerId, screenPos, phase); }))
        touchQueue_.push_back({fingerId, screenPos, phase});
}

void InputState::beginFrame(float deltaTime) {
    // Runs before the queues are read, so events an observer queues from frame() still count in
    // this frame. The list is copied so that frame() may add or remove observers; one removed here
    // is still called this time.
    for (InputObserver* o : std::vector<InputObserver*>(observers_)) o->frame(deltaTime);
    down_.fill(false);
    up_.fill(false);
    for (const KeyEvent& e : keyQueue_) {
        size_t i = idx(e.key);
        // Edges are judged event by event, so a tap inside one frame sets both down_ and up_ and
        // ends with held_ false. A repeated down on a held key sets nothing.
        if (e.down && !held_[i]) down_[i] = true;
        if (!e.down && held_[i]) up_[i] = true;
        held_[i] = e.down;
    }
    keyQueue_.clear();

    Vec2 old = pointer_;
    if (pointerQueued_) pointer_ = queuedPointer_;
    pointerQueued_ = false;
    pointerDelta_ = pointer_ - old;
    scroll_ = queuedScroll_;
    queuedScroll_ = 0;

    // Ended touches leave the list the frame after they were reported.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended ||
                                             t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    // Assume no movement; the events below overwrite this for fingers that have any.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // A tap quicker than a frame would show only its end, and a finger back down in the
    // frame it lifted would never lift: each phase shows for a frame of its own, the rest
    // of that finger's events carried to the next.
    std::vector<TouchEvent> carried;
    auto lifts = [](TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; };
    for (const TouchEvent& e : touchQueue_) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.finger; });
        // Once one event of a finger is carried, its later ones must follow, or they would be
        // applied out of order.
        const bool carrying = std::any_of(carried.begin(), carried.end(), [&](const TouchEvent& c) {
            return c.finger == e.finger;
        });
        // Began and Ended queued together show as Began now and Ended next frame. Ended followed
        // by Began shows the end now; next frame the old touch is removed above before the new one
        // is added.
        if (carrying ||
            (it != touches_.end() &&
             (lifts(it->phase) || (it->phase == TouchPhase::Began && lifts(e.phase))))) {
            carried.push_back(e);
            continue;
        }
        if (it == touches_.end()) {
            // The end of a finger never seen down leaves nothing behind.
            if (!lifts(e.phase)) touches_.push_back(Touch{e.finger, e.pos, {}, TouchPhase::Began});
            continue;
        }
        // Several moves in a frame add up to the whole distance, which needs the old position, so
        // it is updated afterwards. A finger that starts at x 10 and moves to 14 reports a delta
        // of 4 and stays Began.
        it->deltaPosition = it->deltaPosition + (e.pos - it->position);
        it->position = e.pos;
        if (lifts(e.phase))
            it->phase = e.phase;
        else if (it->phase != TouchPhase::Began)
            it->phase = TouchPhase::Moved;
    }
    // Carried events go to the front of the next frame's queue, ahead of anything queued later.
    touchQueue_ = std::move(carried);

    // Digital axes glide toward their target as mainstream engines' keyboard axes do.
    auto glide = [&](float& v, float target) {
        // Three units per second: at 60 frames a second a step is 0.05, so a full press takes
        // about 20 frames. Engine::input() passes unscaled time, so slowed game time does not slow
        // the glide.
        const float sensitivity = 3.0f, gravity = 3.0f;
        if (target != 0) {
            // From -0.6 toward 1 with a step of 0.06 the result is 0.06, not -0.54.
            if (v * target < 0) v = 0;  // reversing snaps through zero
            v = Mathf::moveTowards(v, target, sensitivity * deltaTime);
        } else {
            v = Mathf::moveTowards(v, 0, gravity * deltaTime);
        }
    };
    // Reads held_, so it must come after the key events are applied. Opposite actions held
    // together cancel to 0 and the axis glides back.
    float h = (action(Action::Right) ? 1.0f : 0.0f) - (action(Action::Left) ? 1.0f : 0.0f);
    float vt = (action(Action::Throttle) ? 1.0f : 0.0f) - (action(Action::Brake) ? 1.0f : 0.0f);
    glide(horizontal_, h);
    glide(vertical_, vt);
}

bool InputState::action(Action a) const {
    for (Key k : bindings.all(a))
        if (k != Key::None && key(k)) return true;
    return false;
}

// Pressed when the first of its keys goes down, released when the last comes up.
bool InputState::actionDown(Action a) const {
    bool down = false;
    for (Key k : bindings.all(a)) {
        if (k == Key::None) continue;
        // A key held since an earlier frame means the action was already on: pressing W while
        // UpArrow is held is no new press of Throttle.
        if (key(k) && !keyDown(k)) return false;
        down = down || keyDown(k);
    }
    return down;
}

bool InputState::actionUp(Action a) const {
    bool up = false;
    for (Key k : bindings.all(a)) {
        if (k == Key::None) continue;
        // Letting go of W while UpArrow stays down does not release Throttle.
        if (key(k)) return false;
        up = up || keyUp(k);
    }
    return up;
}

bool InputState::anyKey() const {
    return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; });
}

bool InputState::anyKeyDown() const {
    // Also true for a tap that began and ended within the frame, when anyKey() may be false.
    return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; });
}

float InputState::axis(const std::string& name) const {
    auto it = setAxes_.find(name);
    // A queued value wins over everything derived below, even a zero, and even for names such as
    // "Horizontal".
    if (it != setAxes_.end()) return it->second;
    // The analog drive controls read the pad axis bound to them.
    for (auto [control, drive] :
         {std::pair{kPadSteer, DriveAxis::Steer}, std::pair{kPadThrottle, DriveAxis::Throttle},
          std::pair{kPadBrake, DriveAxis::Brake}})
        if (name == control) {
            const std::string& bound = bindings.axis(drive);
            // No axis bound, or one that has never been queued, reads as 0.
            auto raw = bound.empty() ? setAxes_.end() : setAxes_.find(bound);
            return raw == setAxes_.end() ? 0 : raw->second;
        }
    // Pointer axes in the units engines use: about a tenth of a pixel per unit.
    if (name == "Mouse X") return pointerDelta_.x * 0.1f;
    if (name == "Mouse Y") return pointerDelta_.y * 0.1f;
    if (name == "Mouse ScrollWheel") return scroll_ * 0.1f;
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    return 0;
}

namespace Input {
// Looked up on each call; Engine::input() makes the state on first use.
static InputState& in() {
    return Engine::current().input();
}
bool getAction(Action a) {
    return in().action(a);
}
bool getActionDown(Action a) {
    return in().actionDown(a);
}
bool getActionUp(Action a) {
    return in().actionUp(a);
}
bool getKey(Key k) {
    return in().key(k);
}
bool getKeyDown(Key k) {
    return in().keyDown(k);
}
bool getKeyUp(Key k) {
    return in().keyUp(k);
}
bool getMouseButton(int b) {
    return in().mouseButton(b);
}
bool getMouseButtonDown(int b) {
    return in().mouseButtonDown(b);
}
bool getMouseButtonUp(int b) {
    return in().mouseButtonUp(b);
}
Vec2 mousePosition() {
    return in().mousePosition();
}
float getAxis(const std::string& name) {
    return in().axis(name);
}
int touchCount() {
    return in().touchCount();
}
const Touch& getTouch(int i) {
    // at() throws for an index out of range, negatives included. Indices shift when ended touches
    // are removed, so follow a finger by its fingerId.
    return in().touches().at(static_cast<size_t>(i));
}
bool isPointerOverUI() {
    return in().pointerOverUI;
}
}  // namespace Input

}  // namespace nw
