// Component and behaviour operations that reach into the engine.
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace nw {

// Valid only once GameObject::attach or the GameObject constructor has set owner_; it is null
// while the component's own constructor runs.
Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::objectName() const {
    return owner_->name();
}
const std::string& Component::tag() const {
    return owner_->tag();
}
bool Component::compareTag(const std::string& t) const {
    return owner_->compareTag(t);
}

void Behaviour::setEnabled(bool on) {
    // Setting the value it already has stops here, so the engine hears only of real changes.
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is stored before this call, so the engine sees the new value; with no engine
    // running, only the flag changes.
    if (Engine::hasCurrent()) Engine::current().behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

// A negative rate (invoke passes -1) marks a single call; invokeRepeating passes its own rate.
void Behaviour::scheduleInvoke(const void* key, std::function<void(Behaviour&)> fn, float seconds,
                               float rate) {
    Engine::current().scheduleInvoke(*this, key, std::move(fn), seconds, rate);
}

bool Behaviour::hasInvoke(const void* key) const {
    return Engine::current().hasInvoke(*this, key);
}
bool Behaviour::isInvoking() const {
    // Null cannot clash with a method's key, which is the address of a registry entry.
    return hasInvoke(nullptr);
}
void Behaviour::dropInvokes(const void* key) {
    Engine::current().dropInvokes(*this, key);
}
void Behaviour::cancelInvoke() {
    dropInvokes(nullptr);
}

RoutineHandle Behaviour::startRoutineCore(const std::shared_ptr<RoutineCore>& core) {
    return Engine::current().startRoutine(*this, core);
}

void Behaviour::stopRoutineCore(const std::shared_ptr<RoutineCore>& core) {
    // A RoutineHandle whose routine is gone locks to null, and stopping it does nothing.
    if (core) Engine::current().stopRoutine(core);
}

void Behaviour::stopAllRoutines() {
    Engine::current().stopRoutinesOf(id());
}

}  // namespace nw
