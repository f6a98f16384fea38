// Mission props. Triggers sit on the prop's root, which carries the tag the behaviours
// test; visuals are children so hiding a marker never removes a trigger by accident.
#include "scenes/MissionProps.h"

#include <cmath>
#include <memory>

#include "game/camera/PEDestoryTimed.h"
#include "game/camera/Projectile.h"
#include "game/objects/ACTIVE.h"
#include "game/objects/CargoHitch.h"
#include "game/objects/DetachableObject.h"
#include "game/objects/careffect.h"
#include "game/objects/checkpoint.h"
#include "game/objects/destroyAfter.h"
#include "game/objects/newpath.h"
#include "game/objects/particlesactive.h"
#include "game/objects/smootheffect.h"
#include "game/objects/wall.h"
#include "game/racing/targetplayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarPhysicsAI.h"
#include "platform/packages/CarTemplate.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "scenes/EffectProps.h"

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

namespace {

GameObject& placed(Scene& s, GameObject& parent, const std::string& name, Pose p,
                   const std::string& tag) {
    GameObject& o = s.create(name, &parent);
    o.transform().setPosition(p.position);
    o.transform().setRotation(nw::Quat::euler(0, p.yaw, 0));
    if (!tag.empty()) o.setTag(tag);
    return o;
}

nw::BoxCollider& triggerBox(GameObject& o, Vec3 size, Vec3 centre) {
    auto& c = o.addComponent<nw::BoxCollider>();
    c.size = size;
    c.center = centre;
    c.isTrigger = true;
    return c;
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

void staticBox(GameObject& o, Vec3 size) {
    o.addComponent<nw::BoxCollider>().size = size;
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

namespace {

void addSound(GameObject& o, const std::string& clip) {
    o.addComponent<nw::AudioSource>().clip = nw::synthClip(clip);
}

GameObject& ringShape(Scene& s, GameObject& parent, Kit& kit, Pose p, const std::string& name,
                      const std::string& tag, float radius, Color c) {
    GameObject& o = placed(s, parent, name, p, tag);
    triggerBox(o, {radius * 1.6f, radius * 1.6f, 1.5f}, {0, radius + 0.3f, 0});
    mesh(s, o, "hoop", nw::primitives::torus(radius, radius * 0.09f), kit.paint(name + "Gold", c),
         {0, radius + 0.3f, 0}, {1, 1, 1});
    return o;
}

}  // namespace

GameObject& ring(Scene& s, GameObject& parent, Kit& kit, Pose p, const std::string& tag) {
    Color c = tag == "Ring1" ? Color{1, 0.8f, 0.1f, 1} : Color{0.2f, 0.8f, 1, 1};
    return ringShape(s, parent, kit, p, tag == "Ring1" ? "ring1" : "ring", tag, 2.2f, c);
}

GameObject& bigRing(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    return ringShape(s, parent, kit, p, "bigRing", "BigRing", 4.5f, Color{1, 0.3f, 0.8f, 1});
}

GameObject& coinBonus(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    GameObject& o = placed(s, parent, "coinBonus", p, "100Coins");
    triggerBox(o, {4, 4, 4}, {0, 2, 0});
    auto gold = kit.paint("bonusGold", Color{1, 0.85f, 0.2f, 1});
    for (int i = 0; i < 3; ++i)
        mesh(s, o, "coin" + std::to_string(i), nw::primitives::cylinder(20), gold,
             {0, 0.8f + 0.35f * static_cast<float>(i), 0}, {1.6f, 0.15f, 1.6f});
    spinningCoins(s, o, kit, {0, 2.9f, 0});
    return o;
}

GameObject& breakableWall(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    GameObject& o = placed(s, parent, "wall", p, "wall");
    // The trigger reaches well in front of the bricks so they are free before the car arrives.
    triggerBox(o, {12, 4, 6}, {0, 2, -3});
    addSound(o, "crash");
    auto& w = o.addComponent<game::wall>();
    auto brick = kit.paint("brick", Color{0.7f, 0.3f, 0.2f, 1});
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 5; ++col) {
            float x = -4.8f + 2.4f * static_cast<float>(col) + (row % 2 ? 1.2f : 0.0f);
            GameObject& piece =
                box(s, o, "brick" + std::to_string(row * 5 + col),
                    {x, 0.5f + static_cast<float>(row), 0.5f}, {2.3f, 0.95f, 0.9f}, brick);
            staticBox(piece, {1, 1, 1});
            auto& rb = piece.addComponent<nw::Rigidbody>();
            rb.mass = 40;
            rb.isKinematic = true;
            w.walls.push_back(piece);
        }
    }
    return o;
}

GameObject& hurdle(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    GameObject& o = placed(s, parent, "hurdle", p, "Hardle");
    // Seven metres across: set off the centre line it leaves a lane free on the 10 m road.
    triggerBox(o, {7.5f, 3, 2.5f}, {0, 1.2f, 0});
    auto red = kit.paint("hurdleRed", Color{0.9f, 0.1f, 0.1f, 1});
    auto white = kit.paint("hurdleWhite", Color{0.95f, 0.95f, 0.95f, 1});
    for (int i = 0; i < 6; ++i)
        box(s, o, "stripe" + std::to_string(i), {-2.9f + 1.16f * static_cast<float>(i), 1.0f, 0},
            {1.16f, 0.6f, 0.4f}, i % 2 ? white : red);
    GameObject& barrier = s.create("barrier", &o);
    barrier.transform().setLocalPosition({0, 0.7f, 0.3f});
    staticBox(barrier, {7, 1.4f, 0.4f});
    return o;
}

GameObject& savePoint(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    GameObject& o = placed(s, parent, "savePoint", p, "Reset");
    triggerBox(o, {12, 4, 2}, {0, 2, 0});
    addSound(o, "bip");
    GameObject& chaser = s.create("chaserMarker", &o);
    chaser.transform().setLocalPosition({0, 0, -25});
    auto blue = kit.paint("flagBlue", Color{0.1f, 0.4f, 1, 1});
    box(s, o, "pole", {6.5f, 2, 0}, {0.2f, 4, 0.2f}, kit.paint("pole", Color{0.8f, 0.8f, 0.8f, 1}));
    box(s, o, "flag", {7.3f, 3.5f, 0}, {1.6f, 1, 0.05f}, blue);
    return o;
}

GameObject& finishLine(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    GameObject& o = placed(s, parent, "finishLine", p, "FinishLine");
    triggerBox(o, {14, 6, 2}, {0, 3, 0});
    auto checker = kit.paint("checker", Color::white(), "checker");
    box(s, o, "stripe", {0, 0.02f, 0}, {12, 0.03f, 2}, checker);
    box(s, o, "banner", {0, 5.5f, 0}, {14, 1, 0.2f}, checker);
    auto post = kit.paint("finishPost", Color{0.2f, 0.2f, 0.2f, 1});
    box(s, o, "postL", {-7, 3, 0}, {0.3f, 6, 0.3f}, post);
    box(s, o, "postR", {7, 3, 0}, {0.3f, 6, 0.3f}, post);
    return o;
}

GameObject& endPoint(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    GameObject& o = placed(s, parent, "endPoint", p, "EndPoint");
    triggerBox(o, {14, 6, 2}, {0, 3, 0});
    box(s, o, "sign", {0, 5, 0}, {12, 1.2f, 0.2f},
        kit.paint("endSign", Color{0.9f, 0.5f, 0.1f, 1}));
    return o;
}

GameObject& ball(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    GameObject& o = placed(s, parent, "ball", p, "Ball");
    o.transform().setPosition(p.position + Vec3{0, 0.8f, 0});
    o.addComponent<nw::SphereCollider>().radius = 0.8f;
    auto& rb = o.addComponent<nw::Rigidbody>();
    rb.mass = 0.45f;  // a football: the kick's upward force is meant for something this light
    rb.isKinematic = true;
    o.addComponent<game::Projectile>();  // kicked, it flies
    mesh(s, o, "skin", nw::primitives::sphere(), kit.paint("ball", Color{1, 1, 1, 1}, "checker"),
         {}, {1.6f, 1.6f, 1.6f});
    return o;
}

GameObject& helicopter(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    GameObject& o = placed(s, parent, "helicopter", p, "Helicopter");
    o.transform().setPosition(p.position + Vec3{0, 1.6f, 0});
    staticBox(o, {2.4f, 2, 5});
    auto& rb = o.addComponent<nw::Rigidbody>();
    rb.mass = 200;  // light enough that a car hitting it shoves it aside, not stops behind it
    rb.useGravity = false;
    auto olive = kit.paint("heliBody", Color{0.3f, 0.4f, 0.25f, 1});
    box(s, o, "cabin", {}, {2.4f, 2, 5}, olive);
    box(s, o, "tail", {0, 0.4f, -4.5f}, {0.4f, 0.4f, 4}, olive);
    box(s, o, "rotor", {0, 1.2f, 0}, {9, 0.08f, 0.4f},
        kit.paint("rotor", Color{0.1f, 0.1f, 0.1f, 1}));
    return o;
}

GameObject& stuntRamp(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    GameObject& o = placed(s, parent, "stuntRamp", p, "ramp");
    constexpr float kLen = 12, kHeight = 3, kWidth = 8;
    auto ramp = kit.paint("ramp", Color{0.9f, 0.6f, 0.1f, 1});
    mesh(s, o, "wedge", nw::primitives::wedge(), ramp, {0, kHeight * 0.5f, 0},
         {kWidth, kHeight, kLen});
    float slope = std::atan2(kHeight, kLen);
    GameObject& deck = s.create("deck", &o);
    deck.transform().setLocalPosition({0, kHeight * 0.5f - 0.25f * std::cos(slope), 0});
    deck.transform().setLocalEulerAngles({-slope * nw::kRad2Deg, 0, 0});
    staticBox(deck, {kWidth, 0.5f, std::sqrt(kLen * kLen + kHeight * kHeight)});
    GameObject& zone = s.create("moveZone", &o);
    zone.setTag("Move");
    zone.transform().setLocalPosition({0, kHeight + 1.5f, kLen * 0.5f});
    triggerBox(zone, {kWidth, 3, 1.5f}, {});
    return o;
}

GameObject& tunnelPiece(Scene& s, GameObject& parent, Kit& kit, Pose p, float length) {
    GameObject& o = placed(s, parent, "tunnel", p, "");
    auto concrete = kit.paint("concrete", Color{0.55f, 0.55f, 0.58f, 1});
    for (float side : {-7.0f, 7.0f}) {
        GameObject& w = box(s, o, side < 0 ? "wallL" : "wallR", {side, 3, length * 0.5f},
                            {1, 6, length}, concrete);
        staticBox(w, {1, 1, 1});
    }
    box(s, o, "roof", {0, 6.5f, length * 0.5f}, {15, 1, length}, concrete);
    return o;
}

GameObject& zone(Scene& s, GameObject& parent, Pose p, const std::string& tag) {
    GameObject& o = placed(s, parent, tag + "Zone", p, tag);
    triggerBox(o, {13, 5, 1.5f}, {0, 2.5f, 0});
    return o;
}

GameObject& slowZone(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    GameObject& o = placed(s, parent, "slowZone", p, "Slow");
    triggerBox(o, {12, 5, 2}, {0, 2.5f, 0});
    box(s, o, "arch", {0, 5.5f, 0}, {12, 0.5f, 0.5f},
        kit.paint("slowArch", Color{0.5f, 0.2f, 0.9f, 1}));
    return o;
}

namespace {

nw::Template blastTemplate(bool failsMission) {
    return [failsMission](Scene& s) -> GameObject& {
        GameObject& b = s.create(failsMission ? "blast" : "barrelBlast");
        if (failsMission) {
            auto& e = b.addComponent<game::smootheffect>();
            e.radius = 10;
            e.power = 600000;
        } else {
            auto& e = b.addComponent<game::ExplosionForce>();
            e.radius = 10;
            e.power = 20000;
        }
        auto& fire = b.addComponent<nw::ParticleSystem>();
        fire.loop = false;
        fire.rateOverTime = 0;
        fire.bursts.push_back({0, 120});
        fire.startColor = Color{1, 0.45f, 0.1f, 1};
        fire.startSpeed = 9;
        fire.spreadAngle = 80;
        fire.startSize = 0.8f;
        b.transform().setLocalEulerAngles({-90, 0, 0});
        b.addComponent<game::PEDestoryTimed>();
        auto& boom = b.addComponent<nw::AudioSource>();
        boom.clip = nw::synthClip("crash");
        boom.playOnAwake = true;
        b.addComponent<game::destroyAfter>().destroyTime = 6;  // after its own delayed calls
        return b;
    };
}

// The prop's trigger sets the blast off at `at` (local) the first time the car enters.
void spawnsBlast(Scene& s, GameObject& o, Vec3 at, bool failsMission) {
    GameObject& point = s.create("blastPoint", &o);
    point.transform().setLocalPosition(at);
    auto& spawn = o.addComponent<game::newpath>();
    spawn.perfeb = blastTemplate(failsMission);
    spawn.pos = point;
}

}  // namespace

GameObject& mine(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    GameObject& o = placed(s, parent, "mine", p, "");
    triggerBox(o, {6, 3, 6}, {0, 1.5f, 0});
    box(s, o, "patch", {0, 0.02f, 0}, {6, 0.04f, 6},
        kit.paint("minePatch", Color{0.35f, 0.1f, 0.05f, 1}));
    box(s, o, "sign", {3.5f, 1.2f, -3.5f}, {1.2f, 1.2f, 0.1f},
        kit.paint("warning", Color{1, 0.85f, 0, 1}));
    spawnsBlast(s, o, {0, 0.3f, 0}, true);
    return o;
}

GameObject& barrels(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    GameObject& o = placed(s, parent, "barrels", p, "");
    triggerBox(o, {12, 3, 2}, {0, 1.5f, 0});
    auto red = kit.paint("barrel", Color{0.8f, 0.15f, 0.1f, 1});
    for (int i = 0; i < 6; ++i) {
        float side = i % 2 ? 1.0f : -1.0f;
        GameObject& b = mesh(s, o, "barrel" + std::to_string(i), nw::primitives::cylinder(12), red,
                             {side * (6.5f + static_cast<float>(i / 2)), 0.6f,
                              4.0f + 2.0f * static_cast<float>(i / 2)},
                             {0.9f, 0.6f, 0.9f});
        auto& c = b.addComponent<nw::CapsuleCollider>();
        c.radius = 0.5f;
        c.height = 2;
        c.direction = 1;
        b.addComponent<nw::Rigidbody>().mass = 20;
    }
    spawnsBlast(s, o, {0, 0.2f, 6}, false);
    return o;
}

GameObject& checkpointGate(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    GameObject& o = placed(s, parent, "checkpoint", p, "");
    triggerBox(o, {14, 6, 2}, {0, 3, 0});
    auto& cp = o.addComponent<game::checkpoint>();
    GameObject& marker = s.create("marker", &o);
    auto glow = kit.paint("checkpointGlow", Color{0.2f, 1, 0.4f, 0.45f});
    // The gate's posts and banner are seen through when they stand between the camera and
    // the car.
    for (GameObject* part : {&box(s, marker, "postL", {-7, 3, 0}, {0.4f, 6, 0.4f}, glow),
                             &box(s, marker, "postR", {7, 3, 0}, {0.4f, 6, 0.4f}, glow),
                             &box(s, marker, "banner", {0, 6, 0}, {14.4f, 0.6f, 0.4f}, glow)})
        if (auto* r = part->getComponent<nw::MeshRenderer>()) r->fadeWhenInTheWay = true;
    cp.Checkpoints.push_back(marker);
    cp.Sound = sound(s, &o, "sound", "coin");
    cp.particles = effect(s, &o, "particles", Color{0.3f, 1, 0.4f, 1}, 80);
    return o;
}

}  // namespace scenes::props

namespace scenes::props {

namespace {

// A blackened copy of a car shape that burns and blows up the mission 3 s later.
nw::Template wreckTemplate(Kit& kit) {
    auto burnt = kit.paint("burnt", Color{0.12f, 0.1f, 0.09f, 1});
    return [burnt](Scene& s) -> GameObject& {
        GameObject& w = s.create("wreck");
        box(s, w, "body", {0, 0.5f, 0}, {1.8f, 0.6f, 4}, burnt);
        box(s, w, "cabin", {0, 1.0f, -0.2f}, {1.5f, 0.5f, 1.9f}, burnt);
        auto& fire = w.addComponent<nw::ParticleSystem>();
        fire.rateOverTime = 60;
        fire.startColor = Color{1, 0.4f, 0.05f, 1};
        fire.startSpeed = 3;
        fire.startSize = 0.7f;
        fire.spreadAngle = 20;
        w.transform().setLocalEulerAngles({0, 0, 0});
        auto& blast = w.addComponent<game::smootheffect>();
        blast.radius = 8;
        blast.power = 20000;
        // The attack switches the driving cameras off: this one, ahead of the wreck and to
        // one side, shows it burning with the animal that came from behind.
        GameObject& view = s.create("wreckCamera", &w);
        const Vec3 eye{6, 4, 11};
        view.transform().setLocalPosition(eye);
        view.transform().setLocalRotation(nw::Quat::lookRotation(Vec3{0, 0.8f, -3} - eye));
        auto& cam = view.addComponent<nw::Camera>();
        cam.depth = 1;
        cam.farClipPlane = 600;
        return w;
    };
}

nw::AnimationClip lunge(const std::string& name, float reach, float length, bool loop) {
    nw::AnimationClip c;
    c.name = name;
    c.loop = loop;
    c.keys = {
        {0, {0, 0.9f, 0}, {}, {1, 1, 1}},
        {length * 0.5f, {0, 0.9f + reach * 0.3f, reach}, nw::Quat::euler(-10, 0, 0), {1, 1, 1}},
        {length, {0, 0.9f, 0}, {}, {1, 1, 1}}};
    return c;
}

}  // namespace

GameObject& animal(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    GameObject& o = placed(s, parent, "animal", p, "");
    o.transform().setRotation(nw::Quat::euler(0, p.yaw + 180, 0));  // facing the oncoming car
    triggerBox(o, {2.4f, 2.4f, 3.6f}, {0, 1.2f, 0});
    auto& agent = o.addComponent<nw::NavMeshAgent>();
    agent.speed = 6;
    agent.setEnabled(false);  // released by the briefing, with its pursuit
    auto hide = kit.paint("bullHide", Color{0.3f, 0.18f, 0.1f, 1});
    GameObject& figure = s.create("figure", &o);
    figure.transform().setLocalPosition({0, 0.9f, 0});
    box(s, figure, "torso", {0, 0.4f, 0}, {1.2f, 1.1f, 2.4f}, hide);
    box(s, figure, "head", {0, 0.7f, 1.5f}, {0.8f, 0.8f, 0.8f}, hide);
    auto horn = kit.paint("horn", Color{0.9f, 0.88f, 0.8f, 1});
    box(s, figure, "hornL", {-0.55f, 1.1f, 1.6f}, {0.5f, 0.12f, 0.12f}, horn);
    box(s, figure, "hornR", {0.55f, 1.1f, 1.6f}, {0.5f, 0.12f, 0.12f}, horn);
    for (int i = 0; i < 4; ++i)
        box(s, figure, "leg" + std::to_string(i),
            {i % 2 ? 0.4f : -0.4f, -0.45f, i < 2 ? 0.8f : -0.8f}, {0.25f, 0.9f, 0.25f}, hide);
    auto& anim = figure.addComponent<nw::Animation>();
    anim.addClip(lunge("Idle", 0.05f, 2, true));
    anim.addClip(lunge("Run", 0.2f, 0.5f, true));
    anim.addClip(lunge("Attack", 1.2f, 0.8f, false));
    anim.defaultClip = "Idle";
    auto& chase = o.addComponent<game::targetplayer>();
    chase.ani = anim;
    chase.setEnabled(false);
    auto& attack = o.addComponent<game::careffect>();
    for (int n = 0; n < 24; ++n) attack.brokencars.push_back(wreckTemplate(kit));
    return o;
}

GameObject& cargo(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    GameObject& o = placed(s, parent, "cargo", p, "");
    staticBox(o, {1.2f, 0.8f, 1.2f});
    o.addComponent<nw::Rigidbody>().mass = 60;
    box(s, o, "crate", {}, {1.2f, 0.8f, 1.2f}, kit.paint("crate", Color{0.75f, 0.55f, 0.3f, 1}));
    o.addComponent<game::DetachableObject>();
    o.addComponent<game::CargoHitch>();
    return o;
}

GameObject& rival(Scene& s, GameObject& parent, Kit& kit, Pose p,
                  const std::vector<Vec3>& waypoints, int delay) {
    (void)kit;
    nw::CarSpec shape;
    shape.name = "rival";
    shape.colour = Color{0.1f, 0.3f, 0.9f, 1};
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
