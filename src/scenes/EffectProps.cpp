// The police car: the vehicle package's car with a light bar and a siren.
#include "scenes/EffectProps.h"

#include "game/camera/PoliceLights1.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarTemplate.h"
#include "platform/render/Light.h"

namespace scenes::props {

using nw::Color;
using nw::GameObject;
using nw::Scene;
using nw::Vec3;

// Builds a near-white saloon, stands it at the given pose and fits it with lamps and a looping
// siren. The car comes first because the other parts are attached to it. The PoliceLights1
// component is handed the lights, the audio source and the clip; this function only wires them
// together.
GameObject& policeCar(Scene& s, GameObject& parent, Kit& kit, Pose p) {
    nw::CarSpec shape;
    shape.name = "policeCar";
    shape.colour = Color{0.95f, 0.95f, 0.97f, 1};
    shape.look = nw::carLookFor(nw::CarStyle::Saloon);
    GameObject& car = nw::buildCar(s, shape);
    car.transform().setParent(&parent.transform());
    // Applied after parenting and raised by 0.6, so a pose on the ground at height 0 puts the
    // car's origin at 0.6.
    car.transform().setPosition(p.position + Vec3{0, 0.6f, 0});
    car.transform().setRotation(nw::Quat::euler(0, p.yaw, 0));
    car.getComponent<nw::CarPhysics>()->externalInput = true;  // parked: not the player's keys

    auto& bar = car.addComponent<game::PoliceLights1>();
    GameObject& lights = s.create("lightBar", &car);
    // Follows the height in the spec, so the bar stays above the roof line if that changes.
    lights.transform().setLocalPosition({0, shape.height + 0.08f, -0.2f});
    const struct {
        const char* name;
        float x;
        Color colour;
    } lamps[] = {{"RedLights[0]", -0.35f, {1, 0.05f, 0.05f, 1}},
                 {"BlueLights[0]", 0.35f, {0.1f, 0.25f, 1, 1}}};
    // The sign of x also picks the list: -0.35 goes to RedLights, 0.35 to BlueLights.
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

}  // namespace scenes::props
