// Objects for a generated world: the generator's pieces, water and scenery, the scene's
// extras, the sky. The meshes and collision triangles come from the memory of generated
// worlds, so a reload only makes objects and copies arrays.
#include "scenes/WorldBuild.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/camera/Skidmarks1.h"
#include "platform/nav/RoadNetwork.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/world/WorldScene.h"

namespace scenes {
namespace {

using nw::Color;
using nw::GameObject;
using nw::MaterialPtr;
using nw::MeshPtr;
using nw::Quat;
using nw::Scene;
using nw::Vec3;

MaterialPtr material(const std::string& name, Color c, const std::string& texture = {},
                     nw::Vec2 scale = {1, 1}) {
    auto m = std::make_shared<nw::Material>(name, c);
    m->texture = texture;
    m->textureScale = scale;
    m->transparent = c.a < 1;
    return m;
}

Color mix(Color a, Color b, float u) {
    return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, 1};
}

// What the scene adds to a theme's look: the far hills' colour, the sky, the ambient light.
struct ThemeLook {
    Color hill, sky, ambient;
};

ThemeLook themeLook(nw::WorldTheme t) {
    using T = nw::WorldTheme;
    switch (t) {
        case T::Harbour:
            return {{0.36f, 0.46f, 0.38f, 1}, {0.34f, 0.5f, 0.76f, 1}, {0.48f, 0.5f, 0.56f, 1}};
        case T::Desert:
            return {{0.78f, 0.5f, 0.34f, 1}, {0.45f, 0.6f, 0.86f, 1}, {0.56f, 0.5f, 0.46f, 1}};
        case T::Mountain:
            return {{0.86f, 0.89f, 0.93f, 1}, {0.3f, 0.5f, 0.86f, 1}, {0.47f, 0.5f, 0.58f, 1}};
        case T::Forest:
            return {{0.25f, 0.42f, 0.25f, 1}, {0.26f, 0.45f, 0.78f, 1}, {0.44f, 0.47f, 0.52f, 1}};
        case T::Coast:
            return {{0.4f, 0.55f, 0.35f, 1}, {0.3f, 0.56f, 0.86f, 1}, {0.48f, 0.5f, 0.56f, 1}};
        default:
            return {{0.3f, 0.48f, 0.3f, 1}, {0.2f, 0.4f, 0.78f, 1}, {0.46f, 0.48f, 0.55f, 1}};
    }
}

void buildExtras(Scene& s, GameObject& world, props::Kit& kit, const GeneratedWorld& g) {
    const ThemeLook look = themeLook(g.plan->world.data.theme);
    MeshPtr dome = nw::primitives::sphere(16, 10);
    MaterialPtr turf = material("hill", look.hill);
    GameObject& hills = s.create("hills", &world);
    GameObject& roadside = s.create("roadside", &world);
    int n = 0;
    for (const SceneryPiece& p : g.extras) {
        ++n;
        if (p.shape == ExtraShape::Prefab) {
            kit.place(s, roadside, p.type, {p.position, p.yaw});
            continue;
        }
        // Solid to cars: a sphere as wide as the dome, as steep as the dome where a car
        // meets it (its foot) and, unlike a shell of triangles, not passed at speed.
        GameObject& h = s.create("hill" + std::to_string(n), &hills);
        h.transform().setPosition(p.position);
        h.transform().setLocalScale(p.size);
        h.addComponent<nw::MeshRenderer>(dome, turf);
        h.addComponent<nw::SphereCollider>();  // radius 0.5, scaled by the widest axis
    }
}

// The sun by the world's hour: high and white at midday, low and warm towards evening.
void buildSky(Scene& s, GameObject& world, const nw::WorldData& data) {
    const ThemeLook look = themeLook(data.theme);
    const float hour = data.hasSky ? data.hour : 14;
    const float late = std::min(std::fabs(hour - 13) / 6, 1.0f);
    GameObject& sun = s.create("sun", &world);
    sun.transform().setRotation(Quat::euler(60 - 45 * late, 35 + (hour - 13) * 15, 0));
    auto& light = sun.addComponent<nw::Light>();
    light.type = nw::LightType::Directional;
    light.color = mix({1, 0.96f, 0.88f, 1}, {1, 0.7f, 0.45f, 1}, late);
    light.intensity = 0.85f;
    auto& settings = world.addComponent<nw::RenderSettings>();
    settings.ambient = look.ambient;
    settings.skyTop = mix(look.sky, {0.45f, 0.42f, 0.6f, 1}, late * 0.5f);
    settings.fog = true;
    settings.fogStart = 0.35f;
}

// One field draws every car's skid marks, in world coordinates from the origin.
void buildSkidmarks(Scene& s) {
    GameObject& o = s.create("skidmarks");
    auto dark = material("skidmarks", Color::black());
    dark->transparent = true;  // the vertex alpha fades the strips
    o.addComponent<nw::MeshRenderer>(std::make_shared<nw::Mesh>("skidmarks"), dark);
    o.addComponent<game::Skidmarks1>();
}

}  // namespace

GameObject& buildWorld(Scene& s, props::Kit& kit, const GeneratedWorld& g) {
    GameObject& world = s.create("world");
    // What chasers follow where no navigation mesh is baked (the browser).
    world.addComponent<nw::RoadNetwork>(
        std::make_shared<const nw::RoadGraph>(nw::roadGraph(g.land.roads, g.land.junctions)));
    buildSky(s, world, g.plan->world.data);
    nw::buildWorldObjects(s, g.land, &world);
    buildExtras(s, world, kit, g);
    buildSkidmarks(s);
    return world;
}

}  // namespace scenes
