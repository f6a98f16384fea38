// Appearance and leaving per element id, kept for the elements laid out in the last frame.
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

const GameObject& rootOf(const GameObject& obj) {
    const Transform* root = &obj.transform();
    while (root->parent()) root = root->parent();
    return root->gameObject();
}

}  // namespace

float UiTransitions::Seen::level(double now) const {
    const auto moved = static_cast<float>((now - at) / kSeconds);
    return std::clamp(in ? from + moved : from - moved, 0.0f, 1.0f);
}

void UiTransitions::begin(long frame, double unscaledTime) {
    if (frame == frame_) {
        now_.clear();
        return;
    }
    if (frame < frame_) {  // another run under the same engine: start afresh
        seen_.clear();
    } else if (frame_ >= 0) {
        // Only what was laid out in the frame just built is remembered.
        std::erase_if(seen_, [&](const auto& e) { return e.second.frame < frame_; });
    }
    frame_ = frame;
    time_ = unscaledTime;
    now_.clear();
}

float UiTransitions::eased(const GameObject& obj, uint64_t k, float t) {
    t = t * t * (3 - 2 * t);
    // What it holds comes and goes with it.
    if (const Transform* parent = obj.transform().parent()) {
        auto p = now_.find(key(parent->gameObject()));
        if (p != now_.end()) t = std::min(t, p->second);
    }
    now_[k] = t;
    return t;
}

float UiTransitions::shown(const GameObject& obj) {
    const uint64_t k = key(obj);
    auto it = seen_.find(k);
    if (it == seen_.end()) {
        // New on screen: it comes in if its root was already there, else it is just there.
        auto r = seen_.find(key(rootOf(obj)));
        const bool intoView = r != seen_.end() && r->second.first < frame_ && r->second.in;
        it = seen_.emplace(k, Seen{frame_, frame_, time_, intoView ? 0.0f : 1.0f, true}).first;
    } else if (!it->second.in) {  // back while leaving: turns round where it is
        it->second.from = it->second.level(time_);
        it->second.at = time_;
        it->second.in = true;
    }
    it->second.frame = frame_;
    return eased(obj, k, it->second.level(time_));
}

float UiTransitions::leaving(const GameObject& obj) {
    const uint64_t k = key(obj);
    auto it = seen_.find(k);
    if (it == seen_.end()) return 0;
    // Only under a root shown this frame: a whole screen hidden goes at once.
    const GameObject& root = rootOf(obj);
    auto r = &root == &obj ? seen_.end() : seen_.find(key(root));
    if (r == seen_.end() || !r->second.in || r->second.frame != frame_) {
        seen_.erase(it);
        return 0;
    }
    Seen& s = it->second;
    if (s.in) {
        s.from = s.level(time_);
        s.at = time_;
        s.in = false;
    }
    const float level = s.level(time_);
    if (level <= 0) {
        seen_.erase(it);
        return 0;
    }
    s.frame = frame_;
    return eased(obj, k, level);
}

bool UiTransitions::mayBeLeaving(const GameObject& obj) const {
    return seen_.count(key(obj)) > 0;
}

UiTransitions& uiTransitions(Engine& engine) {
    static std::map<const Engine*, UiTransitions> all;
    return all[&engine];
}

}  // namespace nw
