// Showroom content. The display models are meshes only: the garage turns and glides them,
// nothing drives them, so they carry no physics.
#include "scenes/Showroom.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/menus/MenuCar.h"
#include "platform/core/Log.h"
#include "platform/data/Prefabs.h"
#include "platform/packages/CarTemplate.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "scenes/BehaviourCatalog.h"

namespace scenes {
namespace {

using nw::Color;
using nw::GameObject;
using nw::Vec3;

nw::MaterialPtr paint(const std::string& name, Color c) {
    return std::make_shared<nw::Material>(name, c);
}

GameObject& block(nw::Scene& s, GameObject& parent, const std::string& name, Vec3 pos, Vec3 size,
                  const nw::MeshPtr& mesh, const nw::MaterialPtr& mat) {
    GameObject& o = s.create(name, &parent);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalScale(size);
    o.addComponent<nw::MeshRenderer>(mesh, mat);
    return o;
}

// The garage car's look, as the mission builds it, without its physics.
void displayCar(nw::Scene& s, GameObject& root, const VehicleSpec& v) {
    nw::CarSpec shape;
    shape.name = v.name;
    shape.colour = v.color;
    shape.length = v.length;
    shape.width = v.width;
    shape.height = v.height;
    shape.look = v.look;
    nw::addCarModel(s, root, shape);
}

// A friendly green dinosaur of boxes, the menu's mascot.
void dino(nw::Scene& s) {
    GameObject& d = s.create("Dino");
    d.transform().setPosition({6.5f, 1.2f, 5.5f});
    d.transform().setLocalEulerAngles({0, -130, 0});
    auto skin = paint("dinoSkin", Color{0.3f, 0.7f, 0.3f, 1});
    auto belly = paint("dinoBelly", Color{0.85f, 0.85f, 0.5f, 1});
    auto eye = paint("dinoEye", Color{0.05f, 0.05f, 0.05f, 1});
    auto box = nw::primitives::box();
    block(s, d, "body", {0, 1.3f, 0}, {1.1f, 1.0f, 1.8f}, box, skin);
    block(s, d, "belly", {0, 1.15f, 0.1f}, {0.9f, 0.7f, 1.5f}, box, belly);
    block(s, d, "neck", {0, 2.0f, 0.8f}, {0.5f, 1.2f, 0.5f}, box, skin);
    block(s, d, "head", {0, 2.7f, 1.1f}, {0.6f, 0.5f, 0.9f}, box, skin);
    block(s, d, "eyeL", {-0.31f, 2.8f, 1.3f}, {0.05f, 0.12f, 0.12f}, box, eye);
    block(s, d, "eyeR", {0.31f, 2.8f, 1.3f}, {0.05f, 0.12f, 0.12f}, box, eye);
    block(s, d, "tail", {0, 1.2f, -1.5f}, {0.5f, 0.45f, 1.6f}, box, skin);
    block(s, d, "legL", {-0.35f, 0.45f, 0.2f}, {0.35f, 0.9f, 0.4f}, box, skin);
    block(s, d, "legR", {0.35f, 0.45f, 0.2f}, {0.35f, 0.9f, 0.4f}, box, skin);
    for (int i = 0; i < 4; ++i)
        block(s, d, "plate", {0, 1.9f, 0.5f - 0.45f * static_cast<float>(i)}, {0.1f, 0.35f, 0.3f},
              box, paint("dinoPlate", Color{0.9f, 0.5f, 0.2f, 1}));
}

}  // namespace

void buildShowroom(nw::Scene& s, const std::vector<VehicleSpec>& vehicles) {
    GameObject& room = s.create("showroom");
    auto& look = room.addComponent<nw::RenderSettings>();
    look.ambient = Color{0.5f, 0.5f, 0.58f, 1};
    look.skyTop = Color{0.06f, 0.08f, 0.16f, 1};
    look.fog = false;
    GameObject& sun = s.create("light", &room);
    sun.transform().setRotation(nw::Quat::euler(50, 30, 0));
    auto& light = sun.addComponent<nw::Light>();
    light.type = nw::LightType::Directional;
    light.intensity = 0.9f;
    // The floor's top is at 1.2, where the menu and the garage stand their cars.
    block(s, room, "floor", {240, 0.6f, 0}, {560, 1.2f, 60}, nw::primitives::box(),
          paint("floor", Color{0.22f, 0.23f, 0.27f, 1}));
    block(s, room, "backWall", {240, 6, 14}, {560, 12, 0.5f}, nw::primitives::box(),
          paint("wall", Color{0.12f, 0.14f, 0.22f, 1}));

    GameObject& cam = s.create("menuCam");
    cam.transform().setPosition({0.5f, 3.1f, -7.5f});
    cam.transform().setLocalEulerAngles({10, 12, 0});
    auto& c = cam.addComponent<nw::Camera>();
    c.backgroundColor = Color{0.06f, 0.08f, 0.16f, 1};
    c.farClipPlane = 300;

    // Where the garage shows its vehicle; the garage camera circles it.
    s.create("viewSpot").transform().setPosition(game::kTurntable);
    GameObject& row = s.create("objpar");
    for (size_t n = 0; n < vehicles.size(); ++n) {
        GameObject& v = s.create("vehicles[" + std::to_string(n) + "]", &row);
        v.transform().setLocalPosition({kGarageSpacing * static_cast<float>(n), 1.2f, 0.41f});
        v.transform().setLocalEulerAngles({0, 36.17f, 0});
        displayCar(s, v, vehicles[n]);
    }
    dino(s);
}

void placeStages(nw::Scene& s) {
    nw::Prefabs prefabs(contentFile("prefabs"), behaviourCatalog());
    const struct {
        const char* panel;
        nw::Vec3 at;
    } stages[] = {{"mainPanel", game::kMenuSpot},
                  {"vehicleSelectionPanel", game::kTurntable},
                  {"modePanel", game::kTurntable}};
    for (const auto& st : stages) {
        GameObject* panel = s.findAny(st.panel);
        if (!panel)
            nw::Log::error(std::string("showroom: no ") + st.panel + " to set a stage under");
        prefabs.place(s, "garageStage", panel, st.at, nw::Quat::identity());
    }
}

}  // namespace scenes
