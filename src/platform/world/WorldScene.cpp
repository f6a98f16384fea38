// Materials are made once per build and shared by every object of the same look.
#include "platform/world/WorldScene.h"

#include <map>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/world/SceneryMeshes.h"

namespace nw {

MaterialPtr worldMaterial(WorldLook look, WorldTheme theme) {
    const char* ground = theme == WorldTheme::Desert     ? "sand"
                         : theme == WorldTheme::Mountain ? "snow"
                                                         : "grass";
    auto m = std::make_shared<Material>("world");
    switch (look) {
        case WorldLook::Asphalt:
            m->name = "asphalt";
            m->texture = "asphalt";
            m->setColor({0.75f, 0.75f, 0.75f, 1});
            break;
        case WorldLook::Marking:
            m->name = "marking";
            m->setColor({0.95f, 0.95f, 0.9f, 1});
            break;
        case WorldLook::Kerb:
            m->name = "kerb";
            break;
        case WorldLook::Verge:
            m->name = "verge";
            m->texture = ground;
            m->setColor({0.8f, 0.78f, 0.7f, 1});
            m->textureScale = {1, 1};
            break;
        case WorldLook::Barrier:
            m->name = "barrier";
            m->setColor({0.78f, 0.78f, 0.76f, 1});
            m->gloss = 0.3f;
            break;
        case WorldLook::Concrete:
            m->name = "concrete";
            m->setColor({0.62f, 0.61f, 0.58f, 1});
            break;
        case WorldLook::Ramp:
            m->name = "ramp";
            m->setColor({0.9f, 0.55f, 0.12f, 1});
            break;
        case WorldLook::Ground:
            m->name = "ground";
            m->texture = ground;
            break;
    }
    return m;
}

GameObject& buildWorldObjects(Scene& scene, const GeneratedWorld& world, GameObject* parent) {
    GameObject& root = scene.create("world: " + world.name, parent);
    GameObject& pieces = scene.create("pieces", &root);
    std::map<WorldLook, MaterialPtr> looks;
    for (const WorldPiece& p : world.pieces) {
        MaterialPtr& mat = looks[p.look];
        if (!mat) mat = worldMaterial(p.look, world.theme);
        GameObject& o = scene.create(p.name, &pieces);
        o.setTag(p.tag);
        auto& r = o.addComponent<MeshRenderer>(p.mesh, mat);
        // Roads and terrain lie flat under everything: their shadows fall on nothing.
        r.castShadows = p.look == WorldLook::Barrier || p.look == WorldLook::Concrete ||
                        p.look == WorldLook::Ramp;
        if (p.collide) {
            auto& c = o.addComponent<MeshCollider>();
            c.vertices = p.mesh->vertices;
            c.triangles = p.mesh->triangles;
        }
    }
    GameObject& scenery = scene.create("scenery", &root);
    auto shared = std::make_shared<Material>("scenery");
    for (const SceneryItem& s : world.scenery) {
        GameObject& o = scene.create(sceneryKindName(s.kind), &scenery);
        o.transform().setPosition(s.position);
        o.transform().setRotation(Quat::euler(0, s.yaw, 0));
        o.transform().setLocalScale({s.scale, s.scale, s.scale});
        auto& r = o.addComponent<MeshRenderer>(sceneryMesh(s.kind, s.theme, s.variant), shared);
        r.fadeWhenInTheWay = s.kind == SceneryKind::Tree || s.kind == SceneryKind::Lamp;
        const Bounds block = sceneryBlock(s.kind, s.theme, s.variant);
        if (block.size.x > 0) {
            auto& c = o.addComponent<BoxCollider>();
            c.center = block.center;
            c.size = block.size;
        }
    }
    return root;
}

}  // namespace nw
