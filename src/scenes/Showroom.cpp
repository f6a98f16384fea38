// Showroom content. The display models are meshes only: the garage turns and glides them,
// nothing drives them, so they carry no physics.
#include "scenes/Showroom.h"

#include <string>

#include "game/menus/MenuCar.h"
#include "platform/core/Log.h"
#include "platform/data/Prefabs.h"
#include "platform/packages/CarTemplate.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "scenes/BehaviourCatalog.h"

namespace scenes {
namespace {

using nw::Color;
using nw::GameObject;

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

}  // namespace

void buildShowroom(nw::Scene& s, const std::vector<VehicleSpec>& vehicles) {
    nw::Prefabs prefabs(contentFile("prefabs"), behaviourCatalog());
    // The floor (its top at 1.2, where the menu and the garage stand their cars), the back
    // wall and the sun. Without the file (logged) the cars still show, unlit by a sun.
    GameObject* room = prefabs.place(s, "showroom", nullptr, {}, nw::Quat::identity());
    if (!room) room = &s.create("showroom");
    auto& look = room->addComponent<nw::RenderSettings>();
    look.ambient = Color{0.5f, 0.5f, 0.58f, 1};
    look.skyTop = Color{0.06f, 0.08f, 0.16f, 1};
    look.fog = false;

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
    // The menu's mascot, Dino, a friendly green dinosaur of boxes.
    prefabs.place(s, "dino", nullptr, {6.5f, 1.2f, 5.5f}, nw::Quat::euler(0, -130, 0));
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
