// The effect props, built from primitives like the mission props.
#include "scenes/EffectProps.h"

#include <memory>

#include "game/camera/CoinsRotator.h"
#include "game/camera/ConstantHighlighting.h"
#include "game/camera/ParticleRotator.h"
#include "game/camera/PoliceLights1.h"
#include "game/camera/RotationController.h"
#include "game/camera/Rotator.h"
#include "game/camera/WaterMove.h"
#include "game/camera/screenshot.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarTemplate.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"

namespace scenes::props {

using nw::Color;
using nw::GameObject;
using nw::Scene;
using nw::Vec3;

namespace {

GameObject& at(Scene& s, GameObject& parent, const std::string& name, Pose p) {
    GameObject& o = s.create(name, &parent);
    o.transform().setPosition(p.position);
    o.transform().setRotation(nw::Quat::euler(0, p.yaw, 0));
    return o;
}

}  // namespace

GameObject& policeCar(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    nw::CarSpec shape;
    shape.name = "policeCar";
    shape.colour = Color{0.95f, 0.95f, 0.97f, 1};
    shape.look = nw::carLookFor(nw::CarStyle::Saloon);
    GameObject& car = nw::buildCar(s, shape);
    car.transform().setParent(&parent.transform());
    car.transform().setPosition(p.position + Vec3{0, 0.6f, 0});
    car.transform().setRotation(nw::Quat::euler(0, p.yaw, 0));
    car.getComponent<nw::CarPhysics>()->externalInput = true;  // parked: not the player's keys

    auto& bar = car.addComponent<game::PoliceLights1>();
    GameObject& lights = s.create("lightBar", &car);
    lights.transform().setLocalPosition({0, shape.height + 0.08f, -0.2f});
    const struct {
        const char* name;
        float x;
        Color colour;
    } lamps[] = {{"RedLights[0]", -0.35f, {1, 0.05f, 0.05f, 1}},
                 {"BlueLights[0]", 0.35f, {0.1f, 0.25f, 1, 1}}};
    for (const auto& l : lamps) {
        GameObject& lamp =
            box(s, lights, l.name, {l.x, 0, 0}, {0.6f, 0.16f, 0.3f}, kit.paint(l.name, l.colour));
        auto& light = lamp.addComponent<nw::Light>();
        light.color = l.colour;
        light.intensity = 3;
        light.range = 14;
        (l.x < 0 ? bar.RedLights : bar.BlueLights).push_back(light);
    }
    auto& siren = s.create("policeAudioSource", &car).addComponent<nw::AudioSource>();
    siren.loop = true;
    siren.volume = 0.35f;
    bar.policeAudioSource = siren;
    bar.policeAudioClips.push_back(nw::synthClip("siren"));
    return car;
}

GameObject& pond(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    GameObject& o = at(s, parent, "pond", p);
    (void)kit;  // each pond scrolls a material of its own
    auto water = std::make_shared<nw::Material>("water", Color{0.55f, 0.75f, 0.95f, 1});
    water->texture = "water";
    water->textureScale = {4, 5};
    box(s, o, "bank", {0, 0.03f, 0}, {20, 0.06f, 26},
        kit.paint("pondBank", {0.6f, 0.55f, 0.4f, 1}));
    box(s, o, "surface", {0, 0.08f, 0}, {18, 0.04f, 24}, water);
    auto& move = o.addComponent<game::WaterMove>();
    move.scrollSpeed = 0.05f;  // a slow drift: the texture repeats several times across
    move.scrollSpeed2 = 0.03f;
    move.material = water;
    return o;
}

GameObject& beacon(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    GameObject& o = at(s, parent, "beacon", p);
    box(s, o, "pedestal", {0, 0.6f, 0}, {1.4f, 1.2f, 1.4f},
        kit.paint("stone", {0.6f, 0.6f, 0.62f, 1}));
    box(s, o, "pole", {0, 2.6f, 0}, {0.15f, 2.8f, 0.15f},
        kit.paint("pole", {0.3f, 0.3f, 0.32f, 1}));

    // The sign speeds up along its curve, then turns steadily.
    GameObject& sign = s.create("sign", &o);
    sign.transform().setLocalPosition({0, 4.2f, 0});
    box(s, sign, "board", {}, {2.6f, 0.8f, 0.08f}, kit.paint("signBoard", {0.95f, 0.55f, 0.1f, 1}));
    auto& spin = sign.addComponent<game::Rotator>();
    spin.curve = nw::AnimationCurve::easeInOut(0, 0, 3, 1);
    spin.speed = 2;  // degrees per frame at full speed

    GameObject& gem = s.create("gem", &o);
    gem.transform().setLocalPosition({0, 1.9f, 0});
    box(s, gem, "crystal", {}, {0.6f, 0.6f, 0.6f}, kit.paint("gem", {0.2f, 0.9f, 0.8f, 1}));
    gem.addComponent<game::RotationController>();
    gem.addComponent<game::ConstantHighlighting>();

    GameObject& sparkle = s.create("sparkle", &o);
    sparkle.transform().setLocalPosition({0, 1.3f, 0});
    sparkle.transform().setLocalEulerAngles({-60, 0, 0});
    auto& ps = sparkle.addComponent<nw::ParticleSystem>();
    ps.rateOverTime = 30;
    ps.startSpeed = 2.5f;
    ps.startSize = 0.15f;
    ps.startLifetime = 0.8f;
    ps.spreadAngle = 5;
    ps.startColor = Color{0.6f, 1, 1, 1};
    sparkle.addComponent<game::ParticleRotator>().rot = {0, 6, 0};
    return o;
}

GameObject& screenshotSpot(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    (void)kit;
    GameObject& o = at(s, parent, "screenshot", p);
    o.addComponent<game::screenshot>().str = "nitroway";
    return o;
}

GameObject& spinningCoins(Scene& s, GameObject& parent, Kit& kit, Vec3 pos) {
    GameObject& group = s.create("coins", &parent);
    group.transform().setLocalPosition(pos);
    auto gold = kit.paint("bonusGold", Color{1, 0.85f, 0.2f, 1});
    nw::MeshPtr disc = nw::primitives::cylinder(16);
    for (int i = 0; i < 3; ++i) {
        GameObject& coin = s.create("coin" + std::to_string(i), &group);
        coin.transform().setLocalPosition({static_cast<float>(i - 1) * 1.2f, 0, 0});
        GameObject& face = s.create("face", &coin);  // stands on its edge, faces +Z
        face.transform().setLocalEulerAngles({90, 0, 0});
        face.transform().setLocalScale({0.9f, 0.06f, 0.9f});
        face.addComponent<nw::MeshRenderer>(disc, gold);
    }
    group.addComponent<game::CoinsRotator>();
    return group;
}

}  // namespace scenes::props
