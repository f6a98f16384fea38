// Clip animation by name (play("Run"), isPlaying): each clip is key poses of the object's
// local position, rotation and scale, sampled with linear and spherical blending.
// Advanced at the frame's animation step by the AnimationSystem.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace nw {

struct AnimationKey {
    float time = 0;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    std::vector<AnimationKey> keys;  // by time; the last key's time is the clip's length
    float length() const { return keys.empty() ? 0 : keys.back().time; }
};

class Animation final : public Behaviour {
public:
    std::vector<AnimationClip> clips;
    std::string defaultClip;
    bool playAutomatically = true;
    float speed = 1;

    void addClip(AnimationClip clip) { clips.push_back(std::move(clip)); }
    // False (and nothing changes) if there is no clip of that name.
    bool play(const std::string& name);
    bool play() {
        return play(defaultClip.empty() && !clips.empty() ? clips[0].name : defaultClip);
    }
    void stop() { playing_.clear(); }
    bool isPlaying() const { return !playing_.empty(); }
    bool isPlaying(const std::string& name) const { return playing_ == name; }
    const std::string& current() const { return playing_; }
    float time() const { return time_; }

    void start() override;
    void advance(float dt);

private:
    const AnimationClip* find(const std::string& name) const;
    std::string playing_;
    float time_ = 0;
};

}  // namespace nw
