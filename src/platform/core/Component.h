// Components and behaviours. A component belongs to exactly one scene object; a behaviour
// is a component with an enabled flag and the lifecycle hooks the engine calls.
#pragma once

#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace nw {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& objectName() const override;
    const std::string& name() const { return objectName(); }
    const std::string& tag() const;
    bool compareTag(const std::string& tag) const;

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    uint64_t creationSeq() const { return seq_; }
    // The number of this component's concrete type (detail::componentKind), 0 until it is
    // attached to an object.
    size_t typeKind() const { return kind_; }

private:
    friend class GameObject;
    friend class ObjectRegistry;
    GameObject* owner_ = nullptr;
    uint64_t seq_ = 0;
    size_t kind_ = 0;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks, called by the engine (see the engine notes for their order).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onJointBreak(float) {}
    virtual void onAnimatorIK(int) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Delayed calls: `method` runs after `seconds` of scaled time, even if this behaviour
    // is disabled or its object inactive; dropped if the behaviour is destroyed.
    template <class C>
    void invoke(void (C::*method)(), float seconds);
    template <class C>
    void invokeRepeating(void (C::*method)(), float seconds, float rate);
    template <class C>
    bool isInvoking(void (C::*method)()) const;
    bool isInvoking() const;
    template <class C>
    void cancelInvoke(void (C::*method)());
    void cancelInvoke();

    // Starts (or resumes a stopped) routine owned by this behaviour.
    template <class T>
    RoutineHandle startRoutine(const Routine<T>& routine) {
        return startRoutineCore(routine.core());
    }
    template <class T>
    void stopRoutine(const Routine<T>& routine) {
        stopRoutineCore(routine.core());
    }
    void stopRoutine(const RoutineHandle& handle) { stopRoutineCore(handle.core.lock()); }
    void stopAllRoutines();

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class Lifecycle;
    friend class GameObject;
    RoutineHandle startRoutineCore(const std::shared_ptr<RoutineCore>& core);
    void stopRoutineCore(const std::shared_ptr<RoutineCore>& core);
    void scheduleInvoke(const void* key, std::function<void(Behaviour&)> fn, float seconds,
                        float rate);
    bool hasInvoke(const void* key) const;
    void dropInvokes(const void* key);

    friend class ObjectRegistry;
    bool enabled_ = true;
    uint8_t frameHooks_ = 0xff;  // the per-frame hooks its type overrides (FrameHooks.h)
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // onEnable called and onDisable not yet
};

namespace detail {
// A stable key for a member function pointer, used to find its scheduled calls.
template <class C>
const void* methodKey(void (C::*method)()) {
    // Member pointers have no address of their own: each distinct one gets a registry entry,
    // whose address is the key (a deque keeps them in place as it grows).
    static std::deque<void (C::*)()> entries;
    for (const auto& m : entries)
        if (m == method) return &m;
    entries.push_back(method);
    return &entries.back();
}
}  // namespace detail

template <class C>
void Behaviour::invoke(void (C::*method)(), float seconds) {
    static_assert(std::is_base_of_v<Behaviour, C>);
    scheduleInvoke(
        detail::methodKey(method), [method](Behaviour& b) { (static_cast<C&>(b).*method)(); },
        seconds, -1);
}

template <class C>
void Behaviour::invokeRepeating(void (C::*method)(), float seconds, float rate) {
    scheduleInvoke(
        detail::methodKey(method), [method](Behaviour& b) { (static_cast<C&>(b).*method)(); },
        seconds, rate);
}

template <class C>
bool Behaviour::isInvoking(void (C::*method)()) const {
    return hasInvoke(detail::methodKey(method));
}

template <class C>
void Behaviour::cancelInvoke(void (C::*method)()) {
    dropInvokes(detail::methodKey(method));
}

}  // namespace nw
