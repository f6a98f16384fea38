// A simple state animator: remembers its object's and children's initial local poses,
// restarts from them (Play from the start, Rebind), keeps named parameters for game code
// and carries inverse-kinematics goals for the onAnimatorIK hook, which it calls each
// animation step on the behaviours of its object. A goal with a limb attached to it in
// `ikLimbs` then carries that limb (a hand or foot object) toward the goal by its weights.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace nw {

class Transform;

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

class Animator final : public Behaviour {
public:
    float speed = 1;
    std::string state = "Default";

    // Back to the initial poses, time zero, in `stateName` (default: the current state).
    void play(const std::string& stateName = {});
    void restart() { play(); }
    void rebind() { play(); }
    float stateTime() const { return time_; }
    int restarts() const { return restarts_; }

    void setBool(const std::string& n, bool v) { bools_[n] = v; }
    bool getBool(const std::string& n) const { return get(bools_, n, false); }
    void setFloat(const std::string& n, float v) { floats_[n] = v; }
    float getFloat(const std::string& n) const { return get(floats_, n, 0.0f); }
    void setInteger(const std::string& n, int v) { ints_[n] = v; }
    int getInteger(const std::string& n) const { return get(ints_, n, 0); }
    void setTrigger(const std::string& n) { bools_[n] = true; }
    void resetTrigger(const std::string& n) { bools_[n] = false; }

    void setIKPosition(AvatarIKGoal g, Vec3 p) { ik_[g].position = p; }
    void setIKPositionWeight(AvatarIKGoal g, float w) { ik_[g].weight = w; }
    void setIKRotation(AvatarIKGoal g, Quat q) { ik_[g].rotation = q; }
    void setIKRotationWeight(AvatarIKGoal g, float w) { ik_[g].rotationWeight = w; }
    Quat getIKRotation(AvatarIKGoal g) const;
    float getIKRotationWeight(AvatarIKGoal g) const;
    std::map<AvatarIKGoal, Ref<Transform>> ikLimbs;
    Vec3 getIKPosition(AvatarIKGoal g) const;
    float getIKPositionWeight(AvatarIKGoal g) const;

    void awake() override;
    void advance(float dt);

private:
    template <class M, class T>
    static T get(const M& m, const std::string& n, T fallback) {
        auto it = m.find(n);
        return it == m.end() ? fallback : it->second;
    }
    struct Pose {
        Ref<Transform> transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    struct Goal {
        Vec3 position;
        float weight = 0;
        Quat rotation;
        float rotationWeight = 0;
    };
    void applyIK();
    std::vector<Pose> initial_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<AvatarIKGoal, Goal> ik_;
    float time_ = 0;
    int restarts_ = 0;
};

}  // namespace nw
