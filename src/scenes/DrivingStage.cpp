// Tiles, not one huge box: ray-cast wheels on a box hundreds of metres wide hop.
#include "scenes/DrivingStage.h"

#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"

namespace scenes {

// Lays a square of tiles with their tops at height 0, then adds a sun and the ambient and sky
// colours. Everything hangs from the returned root, so callers can handle the stage as one object.
nw::GameObject& buildDrivingStage(nw::Scene& s, props::Kit& kit, int tiles) {
    nw::GameObject& stage = s.create("stage");
    auto grass = kit.paint("stageGrass", {0.32f, 0.55f, 0.25f, 1});
    for (int i = 0; i < tiles; ++i)
        for (int j = 0; j < tiles; ++j) {
            nw::GameObject& t = s.create("ground", &stage);
            // Centres the square on the origin: with 6 tiles `half` is 2.5, tile centres run from
            // -250 to 250 m, and the ground ends at 300 m.
            float half = static_cast<float>(tiles - 1) * 0.5f;
            t.transform().setPosition({(static_cast<float>(i) - half) * 100, -0.5f,
                                       (static_cast<float>(j) - half) * 100});
            t.addComponent<nw::BoxCollider>().size = {100, 1, 100};
            t.transform().setLocalScale({1, 1, 1});
            // The mesh is stretched on a child of its own, so the collider's object keeps a scale
            // of 1 and its size reads directly in metres.
            nw::GameObject& look = s.create("groundMesh", &t);
            look.transform().setLocalScale({100, 1, 100});
            look.addComponent<nw::MeshRenderer>(nw::primitives::box(), grass);
        }
    nw::GameObject& sun = s.create("sun", &stage);
    sun.transform().setRotation(nw::Quat::euler(50, 30, 0));
    auto& light = sun.addComponent<nw::Light>();
    light.type = nw::LightType::Directional;
    light.color = {1, 0.95f, 0.86f, 1};
    light.intensity = 0.85f;
    auto& look = stage.addComponent<nw::RenderSettings>();
    look.ambient = {0.46f, 0.48f, 0.55f, 1};
    look.skyTop = {0.2f, 0.4f, 0.78f, 1};
    return stage;
}

}  // namespace scenes
