// Panels come into view and leave it easing: an element shown this frame that was not shown
// the frame before, under a root that was, fades up and rises into place over kSeconds of
// unscaled time (a paused game still animates its menus), and what it holds comes with it;
// one hidden under a root still shown fades down and sinks away the same way, drawn only
// (what takes clicks and focus is what is shown). Shown again on its way out, it turns back
// from where it is. A scene's interface as it first appears is simply there, and a root
// hidden is simply gone.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace nw {

class Engine;
class GameObject;

class UiTransitions {
public:
    static constexpr float kSeconds = 0.15f;
    static constexpr float kRise = 8;  // reference pixels it rises from and sinks to

    // Starts laying out `frame` (building the same frame again is allowed).
    void begin(long frame, double unscaledTime);
    // How far `obj`, shown this frame, is into view, 0 to 1; call parents before their
    // children.
    float shown(const GameObject& obj);
    // How much of `obj`, hidden this frame, is still in view as it leaves, 0 to 1 (0: gone,
    // and forgotten); parents before their children, after its root's shown().
    float leaving(const GameObject& obj);
    // Whether `obj`, hidden, may still be on its way out: the drawing walks on into it.
    bool mayBeLeaving(const GameObject& obj) const;

private:
    struct Seen {
        long frame;  // last laid out
        long first;  // first shown, this time round
        double at;   // when it last turned (in or out)
        float from;  // how far in it was then, 0 to 1 before easing
        bool in;     // coming into view (or there), not leaving
        float level(double now) const;
    };
    float eased(const GameObject& obj, uint64_t key, float linear);
    std::unordered_map<uint64_t, Seen> seen_;
    std::unordered_map<uint64_t, float> now_;  // this frame's figure per element
    long frame_ = -1;
    double time_ = 0;
};

// The engine's transitions (one set per engine).
UiTransitions& uiTransitions(Engine& engine);

}  // namespace nw
