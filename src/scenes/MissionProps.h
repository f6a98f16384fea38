// What missions place along their routes: prefab files under data/prefabs/, placed through
// the kit; the rival and the finale are prefabs joined to their route and to each other
// here. The small helpers (a box, an effect, a sound) serve the scene builders.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/data/Prefabs.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"

namespace scenes::props {

struct Pose {
    nw::Vec3 position;
    float yaw = 0;  // degrees about Y; props face +Z of this pose
};

// Shared materials and the prefab files of one scene build.
class Kit {
public:
    nw::MaterialPtr paint(const std::string& name, nw::Color c, const std::string& texture = "");
    // The prefabs of the content folder (data/prefabs/), read on first use.
    nw::Prefabs& prefabs();
    // A copy of the prefab `name` under `parent` at the pose; null (logged) when it cannot
    // be built.
    nw::GameObject* place(nw::Scene& s, nw::GameObject& parent, const std::string& name, Pose p);

private:
    std::map<std::string, nw::MaterialPtr> materials_;
    std::unique_ptr<nw::Prefabs> prefabs_;
};

// A mesh child of `parent` at a local pose.
nw::GameObject& box(nw::Scene& s, nw::GameObject& parent, const std::string& name, nw::Vec3 pos,
                    nw::Vec3 size, const nw::MaterialPtr& mat);
// An inactive effect object with a burst particle system that does not play by itself.
nw::GameObject& effect(nw::Scene& s, nw::GameObject* parent, const std::string& name, nw::Color c,
                       int burst = 40);
// An object with an audio source holding one of the game's synthesised clips.
nw::GameObject& sound(nw::Scene& s, nw::GameObject* parent, const std::string& name,
                      const std::string& clip);

// The "rival" prefab, a car that sets off after `delay` seconds and drives the route's
// `waypoints`; null when the prefab cannot be built.
nw::GameObject* rival(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p,
                      const std::vector<nw::Vec3>& waypoints, int delay);
// The "finale" prefab, fireworks and an escort for the end of a mission, with `rivalCar`
// as its second car; null when the prefab cannot be built.
nw::GameObject* finale(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p,
                       nw::GameObject& rivalCar);
}  // namespace scenes::props
