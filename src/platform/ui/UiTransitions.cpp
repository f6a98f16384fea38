// Appearance times per element id, kept for the elements shown in the last frame.
#include "platform/ui/UiTransitions.h"

#include <algorithm>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace nw {
namespace {

uint64_t key(const GameObject& o) {
    const ObjectId id = o.id();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

}  // namespace

void UiTransitions::begin(long frame, double unscaledTime) {
    if (frame == frame_) {
        now_.clear();
        return;
    }
    if (frame < frame_) {  // another run under the same engine: start afresh
        seen_.clear();
    } else if (frame_ >= 0) {
        // Only what was shown in the frame just built stays shown.
        std::erase_if(seen_, [&](const auto& e) { return e.second.frame < frame_; });
    }
    frame_ = frame;
    time_ = unscaledTime;
    now_.clear();
}

float UiTransitions::shown(const GameObject& obj) {
    const uint64_t k = key(obj);
    auto it = seen_.find(k);
    if (it == seen_.end()) {
        // New on screen: it comes in if its root was already there, else it is just there.
        const Transform* root = &obj.transform();
        while (root->parent()) root = root->parent();
        auto r = seen_.find(key(root->gameObject()));
        const bool intoView = r != seen_.end() && r->second.first < frame_;
        it = seen_.emplace(k, Seen{frame_, frame_, intoView ? time_ : time_ - kSeconds}).first;
    }
    it->second.frame = frame_;
    float t = std::clamp(static_cast<float>((time_ - it->second.since) / kSeconds), 0.0f, 1.0f);
    t = t * t * (3 - 2 * t);
    // What it holds comes in with it.
    if (const Transform* parent = obj.transform().parent()) {
        auto p = now_.find(key(parent->gameObject()));
        if (p != now_.end()) t = std::min(t, p->second);
    }
    now_[k] = t;
    return t;
}

UiTransitions& uiTransitions(Engine& engine) {
    static std::map<const Engine*, UiTransitions> all;
    return all[&engine];
}

}  // namespace nw
