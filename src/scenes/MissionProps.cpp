// The kit, the small helpers and the props built around a car. In the prefab files as
// here, triggers sit on the prop's root, which carries the tag the behaviours test; visuals
// are children so hiding a marker never removes a trigger by accident.
#include "scenes/MissionProps.h"

#include <cmath>
#include <memory>

#include "game/objects/ACTIVE.h"
#include "game/objects/particlesactive.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/packages/CarPhysicsAI.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "scenes/BehaviourCatalog.h"
#include "scenes/DataFiles.h"

namespace scenes::props {

using nw::Color;
using nw::GameObject;
using nw::Scene;
using nw::Vec3;

// Supplies the building blocks that scene builders and level content share. A kit keeps the
// materials and the prefab library for one build, so repeated requests reuse them, while the free
// helpers create single objects with their components set up. The rival and the finale go further:
// each places a prefab through the kit, checks that it carries the behaviours needed, and joins it
// to objects made for this scene. The rival has to be built before the finale, which takes a car
// by reference.
nw::MaterialPtr Kit::paint(const std::string& name, Color c, const std::string& texture) {
    // The name alone is the key: a second call with the same name returns the first material, and
    // its colour and texture are ignored. A different look needs a different name.
    auto& m = materials_[name];
    if (!m) {
        m = std::make_shared<nw::Material>(name, c);
        m->texture = texture;
        m->transparent = c.a < 1;
    }
    return m;
}

nw::Prefabs& Kit::prefabs() {
    // The library is created once and kept by the kit, so the returned reference is good only
    // while the kit lives.
    if (!prefabs_)
        prefabs_ = std::make_unique<nw::Prefabs>(contentFile("prefabs"), behaviourCatalog());
    return *prefabs_;
}

GameObject* Kit::place(Scene& s, GameObject& parent, const std::string& name, Pose p) {
    // Only yaw is applied, so a prefab is placed upright even where the road slopes.
    return prefabs().place(s, name, &parent, p.position, nw::Quat::euler(0, p.yaw, 0));
}

namespace {

// Position, scale and turn are all relative to the parent, so a visual follows the prop it belongs
// to.
GameObject& mesh(Scene& s, GameObject& parent, const std::string& name, nw::MeshPtr m,
                 const nw::MaterialPtr& mat, Vec3 pos, Vec3 scale, Vec3 euler = {}) {
    GameObject& o = s.create(name, &parent);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalScale(scale);
    o.transform().setLocalEulerAngles(euler);
    o.addComponent<nw::MeshRenderer>(std::move(m), mat);
    return o;
}

}  // namespace

GameObject& box(Scene& s, GameObject& parent, const std::string& name, Vec3 pos, Vec3 size,
                const nw::MaterialPtr& mat) {
    return mesh(s, parent, name, nw::primitives::box(), mat, pos, size);
}

// The object starts inactive and its system does not play by itself, so whoever uses the effect
// has to switch it on.
GameObject& effect(Scene& s, GameObject* parent, const std::string& name, Color c, int burst) {
    GameObject& o = s.create(name, parent);
    auto& ps = o.addComponent<nw::ParticleSystem>();
    ps.playOnAwake = false;
    ps.loop = false;
    // With no steady rate and no looping, the particles come only from the single burst at time 0.
    ps.rateOverTime = 0;
    ps.bursts.push_back({0, burst});
    ps.startColor = c;
    ps.startSpeed = 6;
    ps.spreadAngle = 60;
    ps.gravity = 4;
    o.transform().setLocalEulerAngles({-90, 0, 0});  // bursts fly upward
    o.setActive(false);
    return o;
}

GameObject& sound(Scene& s, GameObject* parent, const std::string& name, const std::string& clip) {
    GameObject& o = s.create(name, parent);
    auto& a = o.addComponent<nw::AudioSource>();
    a.clip = nw::synthClip(clip);
    return o;
}

GameObject* rival(Scene& s, GameObject& parent, Kit& kit, Pose p,
                  const std::vector<Vec3>& waypoints, int delay) {
    GameObject* car = kit.place(s, parent, "rival", p);
    auto* ai = car ? car->getComponent<nw::CarPhysicsAI>() : nullptr;
    auto* wait = car ? car->getComponent<game::ACTIVE>() : nullptr;
    // Both behaviours are checked before the route is made, so a failed rival leaves no waypoints
    // behind.
    if (!ai || !wait) return nullptr;
    // The route hangs beside the car, not under it; as children of the car the waypoints would
    // move along with it.
    GameObject& route = s.create("rivalRoute", &parent);
    for (size_t i = 0; i < waypoints.size(); ++i) {
        GameObject& w = s.create("waypoint" + std::to_string(i), &route);
        // Waypoints are given in world space, so the parent's own pose does not shift them.
        w.transform().setPosition(waypoints[i]);
        // The list keeps the order of the points passed in, and that is the order of the route.
        ai->waypoints.emplace_back(w.transform());
    }
    // Replaces whatever wait the prefab file sets, so one prefab serves rivals with different
    // delays.
    wait->time = delay;
    return car;
}

GameObject* finale(Scene& s, GameObject& parent, Kit& kit, Pose p, GameObject& rivalCar) {
    GameObject* o = kit.place(s, parent, "finale", p);
    auto* fx = o ? o->getComponent<game::particlesactive>() : nullptr;
    if (!fx) return nullptr;
    fx->cars.push_back(rivalCar);  // after the escort: the second car drives itself
    return o;
}

}  // namespace scenes::props
