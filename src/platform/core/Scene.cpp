// Scene object creation and the template entry points.
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

namespace nw {

// Makes objects that the scene owns and finds them again by a walk in list order, while the
// instantiate overloads pass the template on to the current engine with whichever of parent,
// position and rotation they were given.
Scene::~Scene() = default;

GameObject& Scene::create(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    // Each object has its own heap allocation, so this reference stays good when objects_ grows.
    GameObject& obj = *objects_.back();
    // The engine hears of the object while it is still a root; with no current engine the scene
    // just holds it.
    if (Engine::hasCurrent()) Engine::current().objectCreated(obj);
    if (parent) obj.transform().setParent(&parent->transform(), false);
    return obj;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

GameObject* Scene::findAny(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->name() == name) return o.get();
    return nullptr;
}

GameObject& instantiate(const Template& t, Vec3 position, Quat rotation) {
    return Engine::current().instantiate(t, nullptr, &position, &rotation);
}

GameObject& instantiate(const Template& t) {
    return Engine::current().instantiate(t, nullptr, nullptr, nullptr);
}

GameObject& instantiate(const Template& t, Transform& parent) {
    return Engine::current().instantiate(t, &parent, nullptr, nullptr);
}

}  // namespace nw
