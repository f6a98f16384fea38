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
#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarPhysicsAI.h"
#include "platform/packages/CarTemplate.h"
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

nw::MaterialPtr Kit::paint(const std::string& name, Color c, const std::string& texture) {
    auto& m = materials_[name];
    if (!m) {
        m = std::make_shared<nw::Material>(name, c);
        m->texture = texture;
        m->transparent = c.a < 1;
    }
    return m;
}

nw::Prefabs& Kit::prefabs() {
    if (!prefabs_)
        prefabs_ = std::make_unique<nw::Prefabs>(contentFile("prefabs"), behaviourCatalog());
    return *prefabs_;
}

GameObject* Kit::place(Scene& s, GameObject& parent, const std::string& name, Pose p) {
    return prefabs().place(s, name, &parent, p.position, nw::Quat::euler(0, p.yaw, 0));
}

namespace {

GameObject& placed(Scene& s, GameObject& parent, const std::string& name, Pose p,
                   const std::string& tag) {
    GameObject& o = s.create(name, &parent);
    o.transform().setPosition(p.position);
    o.transform().setRotation(nw::Quat::euler(0, p.yaw, 0));
    if (!tag.empty()) o.setTag(tag);
    return o;
}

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

GameObject& effect(Scene& s, GameObject* parent, const std::string& name, Color c, int burst) {
    GameObject& o = s.create(name, parent);
    auto& ps = o.addComponent<nw::ParticleSystem>();
    ps.playOnAwake = false;
    ps.loop = false;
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

GameObject& rival(Scene& s, GameObject& parent, Kit& kit, Pose p,
                  const std::vector<Vec3>& waypoints, int delay) {
    (void)kit;
    nw::CarSpec shape;
    shape.name = "rival";
    shape.colour = Color{0.1f, 0.3f, 0.9f, 1};
    shape.look = nw::carLookFor(nw::CarStyle::Coupe);
    GameObject& car = nw::buildCar(s, shape);
    car.transform().setParent(&parent.transform());
    car.transform().setPosition(p.position + Vec3{0, 0.6f, 0});
    car.transform().setRotation(nw::Quat::euler(0, p.yaw, 0));
    car.setTag("Opponent");
    GameObject& route = s.create("rivalRoute", &parent);
    auto& ai = car.addComponent<nw::CarPhysicsAI>();
    for (size_t i = 0; i < waypoints.size(); ++i) {
        GameObject& w = s.create("waypoint" + std::to_string(i), &route);
        w.transform().setPosition(waypoints[i]);
        ai.waypoints.emplace_back(w.transform());
    }
    ai.setEnabled(false);
    car.addComponent<game::ACTIVE>().time = delay;
    return car;
}

GameObject& finale(Scene& s, GameObject& parent, Kit& kit, Pose p, GameObject& rivalCar) {
    GameObject& o = placed(s, parent, "finale", p, "");
    auto& fx = o.addComponent<game::particlesactive>();
    for (int i = 0; i < 2; ++i) {
        GameObject& e = effect(s, &o, "fireworks" + std::to_string(i),
                               Color{1, 0.3f + 0.5f * static_cast<float>(i), 0.2f, 1}, 150);
        e.transform().setLocalPosition({i ? 8.0f : -8.0f, 0.5f, 0});
        e.getComponent<nw::ParticleSystem>()->playOnAwake = true;
        fx.particles.push_back(e);
    }
    nw::CarSpec shape;
    shape.name = "escort";
    shape.colour = Color{0.95f, 0.95f, 0.95f, 1};
    GameObject& escort = nw::buildCar(s, shape);
    escort.transform().setParent(&o.transform());
    escort.transform().setLocalPosition({10, 0.6f, 5});
    escort.getComponent<nw::CarPhysics>()->externalInput = true;  // parked: not the player's keys
    (void)kit;
    fx.cars.push_back(escort);
    fx.cars.push_back(rivalCar);
    return o;
}

}  // namespace scenes::props
