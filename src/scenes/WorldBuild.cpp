// The shared world of the mission scene. The ground is one wide static box tagged
// "Grass" so surface-dependent effects can tell it from the road.
#include "scenes/WorldBuild.h"

#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace scenes {

nw::GameObject& buildWorld(nw::Scene& s) {
    nw::GameObject& world = s.create("world");
    nw::GameObject& ground = s.create("ground", &world);
    ground.setTag("Grass");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.transform().setLocalScale({2000, 1, 2000});
    ground.addComponent<nw::BoxCollider>();
    auto grass = std::make_shared<nw::Material>("grass", nw::Color{0.35f, 0.6f, 0.3f, 1});
    grass->texture = "grass";
    grass->textureScale = {200, 200};
    ground.addComponent<nw::MeshRenderer>(nw::primitives::box(), grass);
    return world;
}

}  // namespace scenes
