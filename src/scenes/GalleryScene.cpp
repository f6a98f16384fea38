// The garage's cars side by side for a picture of them all: the 24 in garage order, six to
// a row, each turned the same way, under a far, narrow camera so every car is seen from
// nearly the same angle. Nothing moves; one frame is enough.
#include <string>

#include "platform/packages/CarTemplate.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"
#include "scenes/DataFiles.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

// Sets the vehicles from loadVehicles out in rows on a plain floor, numbers them, and aims one
// camera at the block. The cars are models only, shaped by each vehicle's size, colour and look.
// The row count is worked out before the loop because both the placing of the cars and the camera
// depend on it.
void buildGallery(nw::Scene& s) {
    constexpr int kColumns = 6;
    constexpr float kDx = 6.2f, kDz = 7.2f;
    nw::GameObject& room = s.create("gallery");
    auto& look = room.addComponent<nw::RenderSettings>();
    look.ambient = {0.5f, 0.52f, 0.58f, 1};
    look.fog = false;
    nw::GameObject& sun = s.create("sun", &room);
    sun.transform().setRotation(nw::Quat::euler(50, 30, 0));
    auto& light = sun.addComponent<nw::Light>();
    light.type = nw::LightType::Directional;
    light.intensity = 0.9f;
    nw::GameObject& floor = s.create("floor", &room);
    floor.transform().setLocalScale({10, 1, 10});
    floor.addComponent<nw::MeshRenderer>(
        nw::primitives::plane(),
        std::make_shared<nw::Material>("floor", nw::Color{0.7f, 0.71f, 0.74f, 1}));

    const std::vector<VehicleSpec> vehicles = loadVehicles();
    // Rounds up so a part-filled row counts: 24 cars give 29 / 6 = 4 rows, 25 give 5.
    const int rows = (static_cast<int>(vehicles.size()) + kColumns - 1) / kColumns;
    for (size_t n = 0; n < vehicles.size(); ++n) {
        const VehicleSpec& v = vehicles[n];
        int col = static_cast<int>(n) % kColumns, row = static_cast<int>(n) / kColumns;
        nw::GameObject& spot = s.create("vehicles[" + std::to_string(n) + "]", &room);
        // Columns are centred on x = 0, from -15.5 to 15.5. Rows are reversed in z so the first is
        // farthest from the camera and appears at the top: with four rows it stands at z = 21.6
        // and the last at 0.
        spot.transform().setPosition({(static_cast<float>(col) - (kColumns - 1) * 0.5f) * kDx, 0,
                                      (static_cast<float>(rows - 1 - row)) * kDz});
        spot.transform().setLocalEulerAngles({0, 215, 0});
        nw::CarSpec shape;
        shape.name = v.name;
        shape.colour = v.color;
        shape.length = v.length;
        shape.width = v.width;
        shape.height = v.height;
        shape.look = v.look;
        nw::addCarModel(s, spot, shape);
        nw::GameObject& label = s.create("label", &room);
        // Lies just above the floor, on the camera's side of the car. It is parented to the room,
        // since under the spot it would take on the car's 215-degree turn.
        label.transform().setPosition(spot.transform().position() + nw::Vec3{0, 0.05f, -2.6f});
        label.transform().setLocalEulerAngles({90, 0, 0});
        auto& text = label.addComponent<nw::TextMesh>();
        text.text = std::to_string(n + 1);
        text.characterSize = 0.9f;
        text.color = {0.15f, 0.15f, 0.18f, 1};
    }

    nw::GameObject& cam = s.create("galleryCam");
    // The middle of the rows, 10.8 for four of them, which puts the camera at z = -107.2. Being 62
    // up and 118 back calls for a downward look of about 27.7 degrees, close to the 27.5 set
    // below.
    float midZ = (static_cast<float>(rows) - 1) * kDz * 0.5f;
    cam.transform().setPosition({0, 62, midZ - 118});
    cam.transform().setLocalEulerAngles({27.5f, 0, 0});
    auto& c = cam.addComponent<nw::Camera>();
    c.fieldOfView = 9.5f;
    // The aim point is about 133 m away, so the clip planes at 60 and 220 enclose the cars with
    // room on both sides.
    c.nearClipPlane = 60;
    c.farClipPlane = 220;
    c.backgroundColor = {0.82f, 0.85f, 0.9f, 1};
    cam.setTag("MainCamera");
}

}  // namespace scenes
