// A loaded scene: the objects a builder made, in creation order. Scenes are registered
// by build index and name; a template is a function that builds a hierarchy in a scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace nw {

class Scene {
public:
    Scene(std::string name, int buildIndex, bool persistent = false)
        : name_(std::move(name)), buildIndex_(buildIndex), persistent_(persistent) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool persistent() const { return persistent_; }

    // Makes a new object in this scene, optionally under a parent (local pose identity).
    GameObject& create(std::string name, GameObject* parent = nullptr);
    std::vector<GameObject*> rootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // The first object with this name, active or not.
    GameObject* findAny(std::string_view name) const;

private:
    friend class Lifecycle;
    friend class SceneManager;
    friend class GameObject;
    std::string name_;
    int buildIndex_;
    bool persistent_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

using SceneBuilder = std::function<void(Scene&)>;
using Template = std::function<GameObject&(Scene&)>;

// Runs a template in the active scene and places its root; its behaviours wake at once.
GameObject& instantiate(const Template& t, Vec3 position, Quat rotation);
GameObject& instantiate(const Template& t);
GameObject& instantiate(const Template& t, Transform& parent);

}  // namespace nw
