// Clip sampling, animator restarts and the animation step.
#include "platform/render/Animation.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/AnimationSystem.h"
#include "platform/render/Animator.h"

namespace nw {

// Scans in order, so of two clips with the same name the earlier one wins. The pointer leads into
// `clips` and dangles once that vector grows, which is why only the name is kept between steps.
const AnimationClip* Animation::find(const std::string& name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::play(const std::string& name) {
    if (!find(name)) return false;
    playing_ = name;
    time_ = 0;
    // A step of zero length puts the object in the clip's opening pose now, not at the next
    // animation step.
    advance(0);
    return true;
}

void Animation::start() {
    if (playAutomatically && !clips.empty() && !isPlaying()) play();
}

void Animation::advance(float dt) {
    const AnimationClip* c = find(playing_);
    if (!c || c->keys.empty()) {
        playing_.clear();
        return;
    }
    time_ += dt * speed;
    float len = c->length();
    bool ended = false;
    if (time_ >= len) {
        // With a length of 2, time 2.3 wraps to 0.3 when looping and stops at 2 otherwise. A clip
        // whose only key is at time 0 has no length to wrap by, so it ends even if it loops.
        if (c->loop && len > 0)
            time_ = Mathf::repeat(time_, len);
        else
            time_ = len, ended = true;
    }
    const auto& k = c->keys;
    // Finds the first key later than `time_`, which needs the keys sorted by time. With keys at 0,
    // 1 and 2 and time 1.25, b is the key at 2, a the one at 1 and f is 0.25. At the very end a
    // and b are both the last key, the span is 0 and f = 1 gives its exact pose.
    auto hi = std::upper_bound(k.begin(), k.end(), time_,
                               [](float t, const AnimationKey& key) { return t < key.time; });
    const AnimationKey& b = hi == k.end() ? k.back() : *hi;
    const AnimationKey& a = hi == k.begin() ? k.front() : *(hi - 1);
    float span = b.time - a.time;
    float f = span > 0 ? (time_ - a.time) / span : 1;
    Transform& t = transform();
    t.setLocalPosition(lerp(a.position, b.position, f));
    t.setLocalRotation(slerp(a.rotation, b.rotation, f));
    t.setLocalScale(lerp(a.scale, b.scale, f));
    if (ended) playing_.clear();
}

void Animator::awake() {
    initial_.clear();
    for (Transform* t : gameObject().getComponentsInChildren<Transform>(true))
        initial_.push_back(
            {Ref<Transform>(t), t->localPosition(), t->localRotation(), t->localScale()});
}

void Animator::play(const std::string& stateName) {
    if (!stateName.empty()) state = stateName;
    // Objects destroyed since awake() are skipped, and children added after it have no stored pose
    // to return to. Parameters and IK goals are kept.
    for (Pose& p : initial_)
        if (Transform* t = p.transform.get()) {
            t->setLocalPosition(p.position);
            t->setLocalRotation(p.rotation);
            t->setLocalScale(p.scale);
        }
    time_ = 0;
    ++restarts_;
}

Vec3 Animator::getIKPosition(AvatarIKGoal g) const {
    auto it = ik_.find(g);
    return it == ik_.end() ? Vec3{} : it->second.position;
}

float Animator::getIKPositionWeight(AvatarIKGoal g) const {
    auto it = ik_.find(g);
    return it == ik_.end() ? 0.0f : it->second.weight;
}

Quat Animator::getIKRotation(AvatarIKGoal g) const {
    auto it = ik_.find(g);
    return it == ik_.end() ? Quat{} : it->second.rotation;
}

float Animator::getIKRotationWeight(AvatarIKGoal g) const {
    auto it = ik_.find(g);
    return it == ik_.end() ? 0.0f : it->second.rotationWeight;
}

void Animator::applyIK() {
    for (auto& [goal, limb] : ikLimbs) {
        auto it = ik_.find(goal);
        if (!limb || it == ik_.end()) continue;
        const Goal& g = it->second;
        // The blend starts from where the limb is now, so it accumulates if nothing moves the limb
        // back between steps: at weight 0.25 toward 4, a limb at 0 goes to 1, then 1.75.
        if (g.weight > 0) limb->setPosition(lerpUnclamped(limb->position(), g.position, g.weight));
        if (g.rotationWeight > 0)
            limb->setRotation(slerp(limb->rotation(), g.rotation, g.rotationWeight));
    }
}

void Animator::advance(float dt) {
    time_ += dt * speed;
    // The hooks run before applyIK(), so goals set in onAnimatorIK move the limbs in the same
    // step.
    for (const auto& c : gameObject().components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b != this && b->isActiveAndEnabled())
            b->onAnimatorIK(0);
    applyIK();
}

void AnimationSystem::animate(float dt) {
    // Clips go first, so that IK then adjusts the limbs on top of the sampled poses.
    for (Animation* a : engine_.findObjectsOfType<Animation>())
        if (a->isPlaying()) a->advance(dt);
    for (Animator* a : engine_.findObjectsOfType<Animator>()) a->advance(dt);
}

void ensureAnimationSystem(Engine& engine) {
    if (!engine.system<AnimationSystem>())
        engine.addSystem(std::make_unique<AnimationSystem>(engine));
}

}  // namespace nw
