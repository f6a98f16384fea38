// Scene object bookkeeping: creation, components, activation and the name/tag look-ups.
#include "platform/core/GameObject.h"

#include "platform/core/ComponentKind.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace nw {

// Wires the transform by hand instead of through attach, so the engine gets no componentAttached
// call for it. It is the first entry of components_, which owns it; transform_ is a plain pointer
// to the same heap object and stays valid when the vector grows.
GameObject::GameObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->owner_ = this;
    t->kind_ = detail::componentKind(typeid(Transform));
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    // typeid on a reference to a polymorphic object gives its concrete type, not Component. The
    // owner and kind must be set before the engine is told below.
    c->kind_ = detail::componentKind(typeid(ref));
    components_.push_back(std::move(c));
    if (Engine::hasCurrent()) Engine::current().componentAttached(ref);
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    // Only the object's own flag changes here; activeInHierarchy_, which the look-ups below test,
    // is left to activeChanged.
    activeSelf_ = on;
    if (Engine::hasCurrent()) Engine::current().activeChanged(*this);
}

GameObject* GameObject::find(std::string_view name) {
    for (GameObject* o : Engine::current().allObjects())
        if (o && o->activeInHierarchy_ && o->name_ == name) return o;
    return nullptr;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    for (GameObject* o : Engine::current().allObjects())
        if (o && o->activeInHierarchy_ && o->tag_ == tag) return o;
    return nullptr;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : Engine::current().allObjects())
        if (o && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
    return out;
}

void destroy(GameObject& obj, float delay) {
    // Unlike setActive, this needs a running engine: Engine::current aborts without one.
    Engine::current().requestDestroy(obj, delay);
}
void destroy(Component& comp, float delay) {
    Engine::current().requestDestroy(comp, delay);
}
void dontDestroyOnLoad(GameObject& obj) {
    Engine::current().moveToPersistent(obj);
}

}  // namespace nw
