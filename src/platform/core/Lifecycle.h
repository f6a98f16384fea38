// The lifecycle of behaviours and objects: waking (awake, onEnable) once a build is done,
// activation and deactivation down a hierarchy, pending starts, and destruction (at the end
// of the frame or after a delay), with onDisable and onDestroy in their order.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/FrameClock.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace nw {

class Scheduler;

class Lifecycle {
public:
    Lifecycle(ObjectRegistry& objects, Scheduler& scheduler, const FrameClock& clock)
        : objects_(objects), scheduler_(scheduler), clock_(clock) {}
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // A build (a scene builder or a template) makes everything first; what it made wakes
    // when the outermost build ends. Returns the build's first sequence number.
    uint64_t beginBuild();
    void endBuild(uint64_t start);
    GameObject& instantiate(Scene& into, const Template& t, Transform* parent, const Vec3* pos,
                            const Quat* rot);

    void componentAttached(Component& c);
    void activeChanged(GameObject& obj);
    void behaviourEnabledChanged(Behaviour& b);
    void runPendingStarts();

    // Calls `f` on every started, enabled behaviour on an active object whose type
    // overrides `hook`, in creation order; behaviours made meanwhile are reached too.
    template <class F>
    void eachLive(FrameHook hook, F f) {
        const std::vector<Behaviour*>& list = objects_.withHook(hook);
        for (size_t i = 0; i < list.size(); ++i) {
            Behaviour* b = list[i];
            if (b && b->started_ && b->enabled_ && b->gameObject().activeInHierarchy_) f(*b);
        }
    }

    void requestDestroy(Object& target, float delay);
    // Asks for the delayed destroys whose time has come.
    void runDelayedDestroys();
    // Carries out the destroys asked for, and any those hooks ask for.
    void processDestroys();
    // Everything under `roots` (and, when unloading, everything in that scene) goes, with
    // its hooks.
    void retire(const std::vector<GameObject*>& roots, Scene* unloading);

private:
    bool deferred(const Component& c) const {
        return buildDepth_ > 0 && c.creationSeq() >= buildStart_;
    }
    void wake(uint64_t fromSeq);
    void wakeBehaviour(Behaviour& b);
    void setSubtreeActive(GameObject& root, bool parentActive);
    void destroyComponentNow(Component& c);

    ObjectRegistry& objects_;
    Scheduler& scheduler_;
    const FrameClock& clock_;

    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<ObjectId> pendingDestroy_;
    struct DelayedDestroy {
        double due;
        ObjectId target;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    int buildDepth_ = 0;
    uint64_t buildStart_ = 0;  // first sequence number of the outermost build
};

namespace detail {
// The object and everything under it, parents before children.
void collectSubtree(GameObject& root, std::vector<GameObject*>& out);
}  // namespace detail

}  // namespace nw
