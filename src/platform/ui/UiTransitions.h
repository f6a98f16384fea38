// Panels that come into view ease in: an element shown this frame that was not shown the
// frame before, under a root that was, fades up and rises into place over kSeconds of
// unscaled time (a paused game still animates its menus), and what it holds comes with it.
// A scene's interface as it first appears is simply there.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace nw {

class Engine;
class GameObject;

class UiTransitions {
public:
    static constexpr float kSeconds = 0.15f;
    static constexpr float kRise = 8;  // reference pixels it rises from

    // Starts laying out `frame` (building the same frame again is allowed).
    void begin(long frame, double unscaledTime);
    // How far `obj` is into view, 0 to 1; call parents before their children.
    float shown(const GameObject& obj);

private:
    struct Seen {
        long frame;  // last shown
        long first;  // first shown, this time round
        double since;
    };
    std::unordered_map<uint64_t, Seen> seen_;
    std::unordered_map<uint64_t, float> now_;  // this frame's figure per element
    long frame_ = -1;
    double time_ = 0;
};

// The engine's transitions (one set per engine).
UiTransitions& uiTransitions(Engine& engine);

}  // namespace nw
