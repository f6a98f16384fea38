// Objects for a generated world. The meshes and collision triangles come from the memory
// of generated worlds, so a reload only makes objects and copies arrays; scenery shapes
// share one mesh each.
#include "scenes/WorldBuild.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "game/camera/Skidmarks1.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"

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

Color shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

Color mix(Color a, Color b, float u) {
    return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, 1};
}

// How a theme looks until the generator's own materials take over: ground, foliage,
// rock, far hills, sky and ambient light, and the ground's tag for the wheels' effects.
struct ThemeLook {
    Color ground, leaves, rock, hill, sky, ambient;
    const char* tag;
};

ThemeLook themeLook(nw::WorldTheme t) {
    using T = nw::WorldTheme;
    switch (t) {
        case T::Harbour:
            return {{0.58f, 0.66f, 0.52f, 1},
                    {0.22f, 0.48f, 0.24f, 1},
                    {0.55f, 0.55f, 0.56f, 1},
                    {0.36f, 0.46f, 0.38f, 1},
                    {0.34f, 0.5f, 0.76f, 1},
                    {0.48f, 0.5f, 0.56f, 1},
                    "Grass"};
        case T::Desert:
            return {{0.86f, 0.72f, 0.5f, 1},
                    {0.3f, 0.55f, 0.3f, 1},
                    {0.7f, 0.42f, 0.3f, 1},
                    {0.78f, 0.5f, 0.34f, 1},
                    {0.45f, 0.6f, 0.86f, 1},
                    {0.56f, 0.5f, 0.46f, 1},
                    "Sand"};
        case T::Mountain:
            return {{0.45f, 0.6f, 0.42f, 1},
                    {0.1f, 0.32f, 0.15f, 1},
                    {0.55f, 0.55f, 0.58f, 1},
                    {0.86f, 0.89f, 0.93f, 1},
                    {0.3f, 0.5f, 0.86f, 1},
                    {0.47f, 0.5f, 0.58f, 1},
                    "Grass"};
        case T::Forest:
            return {{0.4f, 0.6f, 0.35f, 1},
                    {0.12f, 0.38f, 0.16f, 1},
                    {0.5f, 0.5f, 0.48f, 1},
                    {0.25f, 0.42f, 0.25f, 1},
                    {0.26f, 0.45f, 0.78f, 1},
                    {0.44f, 0.47f, 0.52f, 1},
                    "Grass"};
        case T::Coast:
            return {{0.62f, 0.74f, 0.48f, 1},
                    {0.25f, 0.55f, 0.2f, 1},
                    {0.62f, 0.6f, 0.56f, 1},
                    {0.4f, 0.55f, 0.35f, 1},
                    {0.3f, 0.56f, 0.86f, 1},
                    {0.48f, 0.5f, 0.56f, 1},
                    "Grass"};
        default:
            return {{0.55f, 0.75f, 0.5f, 1},
                    {0.2f, 0.5f, 0.2f, 1},
                    {0.55f, 0.55f, 0.56f, 1},
                    {0.3f, 0.48f, 0.3f, 1},
                    {0.2f, 0.4f, 0.78f, 1},
                    {0.46f, 0.48f, 0.55f, 1},
                    "Grass"};
    }
}

// A cone of height 2 standing on y = -1, from the engine's cylinder with its top drawn in.
MeshPtr cone() {
    MeshPtr m = nw::primitives::cylinder(8);
    m->name = "cone";
    for (Vec3& v : m->vertices)
        if (v.y > 0) v = {0, v.y, 0};
    m->recalculateNormals();
    m->recalculateBounds();
    return m;
}

// Shared meshes and materials of one build.
struct Shapes {
    MeshPtr box = nw::primitives::box();
    MeshPtr trunk = nw::primitives::cylinder(6);
    MeshPtr crown = nw::primitives::sphere(8, 6);
    MeshPtr dome = nw::primitives::sphere(16, 10);
    MeshPtr rock = nw::primitives::sphere(7, 5);
    MeshPtr pine = cone();
    MaterialPtr bark = material("bark", {0.42f, 0.28f, 0.16f, 1});
    MaterialPtr metal = material("metal", {0.35f, 0.36f, 0.38f, 1});
    MaterialPtr lamp = material("lampGlass", {1, 0.95f, 0.75f, 1});
    MaterialPtr timber = material("timber", {0.6f, 0.45f, 0.3f, 1});
    MaterialPtr board = material("signBoard", {0.15f, 0.45f, 0.25f, 1});
    MaterialPtr turf, ridge;
    const MaterialPtr facades[8] = {
        material("facadeSand", {0.86f, 0.78f, 0.62f, 1}, "windows", {3, 4}),
        material("facadeBrick", {0.72f, 0.42f, 0.33f, 1}, "windows", {3, 4}),
        material("facadeConcrete", {0.7f, 0.72f, 0.75f, 1}, "windows", {3, 4}),
        material("facadeBlue", {0.45f, 0.58f, 0.75f, 1}, "windows", {3, 4}),
        // warehouses and sheds, walls of corrugated colour
        material("shedRed", {0.62f, 0.24f, 0.2f, 1}),
        material("shedGrey", {0.62f, 0.64f, 0.66f, 1}),
        material("shedBlue", {0.26f, 0.4f, 0.58f, 1}),
        material("adobe", {0.82f, 0.64f, 0.45f, 1}, "windows", {2, 1}),
    };
    std::map<std::tuple<float, float, float, int>, MaterialPtr> tinted;

    // The rule's colour, a little darker for every other piece.
    const MaterialPtr& tint(Color c, int look) {
        MaterialPtr& m = tinted[{c.r, c.g, c.b, look}];
        if (!m) m = material("scenery", look % 2 ? shade(c, 0.75f) : c);
        return m;
    }
};

GameObject& part(Scene& s, GameObject& parent, const std::string& name, Vec3 local, Vec3 scale,
                 const MeshPtr& mesh, const MaterialPtr& mat, bool fade) {
    GameObject& o = s.create(name, &parent);
    o.transform().setLocalPosition(local);
    o.transform().setLocalScale(scale);
    // Scenery between the driving camera and the car is seen through.
    o.addComponent<nw::MeshRenderer>(mesh, mat).fadeWhenInTheWay = fade;
    return o;
}

const char* pieceName(SceneryShape shape) {
    switch (shape) {
        case SceneryShape::Rock:
            return "rock";
        case SceneryShape::Lamp:
            return "lamp";
        case SceneryShape::Fence:
            return "fence";
        case SceneryShape::Sign:
            return "sign";
        default:
            return "tree";
    }
}

void plant(Scene& s, GameObject& parent, Shapes& k, const SceneryPiece& p, int n) {
    const float z = p.size.x;
    GameObject& o = s.create(pieceName(p.shape) + std::to_string(n), &parent);
    o.transform().setPosition(p.position);
    o.transform().setRotation(Quat::euler(0, p.yaw, 0));
    const ThemeLook look = themeLook(p.theme);
    const MaterialPtr& leaves =
        k.tint(p.shape == SceneryShape::Rock ? look.rock : look.leaves, p.look);
    switch (p.shape) {
        case SceneryShape::Tree:
            part(s, o, "trunk", {0, 1.2f * z, 0}, {0.45f * z, 1.2f * z, 0.45f * z}, k.trunk, k.bark,
                 true)
                .addComponent<nw::BoxCollider>();
            part(s, o, "crown", {0, 3.4f * z, 0}, {3.2f * z, 3.6f * z, 3.2f * z}, k.crown, leaves,
                 true);
            break;
        case SceneryShape::Pine:
            part(s, o, "trunk", {0, 1.0f * z, 0}, {0.4f * z, 1.0f * z, 0.4f * z}, k.trunk, k.bark,
                 true)
                .addComponent<nw::BoxCollider>();
            part(s, o, "crown", {0, 4.6f * z, 0}, {3.0f * z, 3.6f * z, 3.0f * z}, k.pine, leaves,
                 true);
            break;
        case SceneryShape::Palm:
            part(s, o, "trunk", {0, 3.0f * z, 0}, {0.35f * z, 3.0f * z, 0.35f * z}, k.trunk, k.bark,
                 true)
                .addComponent<nw::BoxCollider>();
            part(s, o, "crown", {0, 6.1f * z, 0}, {4.2f * z, 1.1f * z, 4.2f * z}, k.crown, leaves,
                 true);
            break;
        case SceneryShape::Cactus:
            part(s, o, "stem", {0, 1.6f * z, 0}, {0.6f * z, 1.6f * z, 0.6f * z}, k.trunk, leaves,
                 true)
                .addComponent<nw::BoxCollider>();
            part(s, o, "armLeft", {-0.55f * z, 2.0f * z, 0}, {0.7f * z, 0.3f * z, 0.3f * z}, k.box,
                 leaves, true);
            part(s, o, "armRight", {0.5f * z, 2.5f * z, 0}, {0.6f * z, 0.28f * z, 0.28f * z}, k.box,
                 leaves, true);
            break;
        case SceneryShape::Lamp:
            part(s, o, "pole", {0, 3, 0}, {0.18f, 3, 0.18f}, k.trunk, k.metal, true)
                .addComponent<nw::BoxCollider>();
            part(s, o, "arm", {0, 5.9f, 0.8f}, {0.1f, 0.1f, 1.8f}, k.box, k.metal, true);
            part(s, o, "head", {0, 5.8f, 1.6f}, {0.35f, 0.15f, 0.6f}, k.box, k.lamp, true);
            break;
        case SceneryShape::Fence: {
            GameObject& rails =
                part(s, o, "rails", {0, 0.75f, 0}, {0.1f, 0.35f, p.size.z}, k.box, k.timber, false);
            rails.addComponent<nw::BoxCollider>().size = {1.5f, 3, 1};
            part(s, o, "postA", {0, 0.5f, -p.size.z / 2}, {0.15f, 1, 0.15f}, k.box, k.timber,
                 false);
            part(s, o, "postB", {0, 0.5f, p.size.z / 2}, {0.15f, 1, 0.15f}, k.box, k.timber, false);
            break;
        }
        case SceneryShape::Sign:
            part(s, o, "post", {0, 1.2f, 0}, {0.12f, 1.2f, 0.12f}, k.trunk, k.metal, true)
                .addComponent<nw::BoxCollider>();
            part(s, o, "board", {0, 2.4f, 0}, {1.8f, 0.9f, 0.08f}, k.box, k.board, true);
            break;
        default:  // a rock, half sunk into the ground
            part(s, o, "stone", {0, 0.3f * z, 0}, {2.6f * z, 1.7f * z, 2.1f * z}, k.rock, leaves,
                 false)
                .addComponent<nw::BoxCollider>()
                .size = {0.8f, 0.8f, 0.8f};
            break;
    }
}

void buildGround(Scene& s, GameObject& world, const GeneratedWorld& g) {
    const ThemeLook look = themeLook(g.plan->world.data.theme);
    GameObject& ground = s.create("ground", &world);
    ground.setTag(look.tag);
    // Sand has no blades of grass.
    const bool grassy = std::string(look.tag) == "Grass";
    ground.addComponent<nw::MeshRenderer>(g.groundMesh,
                                          material("ground", look.ground, grassy ? "grass" : ""));
    auto& c = ground.addComponent<nw::MeshCollider>();
    c.vertices = g.groundMesh->vertices;
    c.triangles = g.groundMesh->triangles;

    GameObject& roads = s.create("roads", &world);
    MaterialPtr asphalt = material("road", Color::white(), "road");
    const auto& list = g.plan->world.data.roads;
    for (size_t i = 0; i < list.size(); ++i) {
        GameObject& r = s.create(list[i].name, &roads);
        r.setTag("Road");
        r.addComponent<nw::MeshRenderer>(g.roadMeshes[i], asphalt);
        auto& rc = r.addComponent<nw::MeshCollider>();
        rc.vertices = g.roadMeshes[i]->vertices;
        rc.triangles = g.roadMeshes[i]->triangles;
    }

    if (const auto& sea = g.plan->world.water) {
        const Water& w = *sea;
        GameObject& water = s.create("water", &world);
        water.setTag("water");
        water.transform().setPosition(
            {(w.area.x0 + w.area.x1) / 2, w.height - 0.05f, (w.area.z0 + w.area.z1) / 2});
        water.transform().setLocalScale({w.area.x1 - w.area.x0, 0.1f, w.area.z1 - w.area.z0});
        water.addComponent<nw::MeshRenderer>(nw::primitives::box(),
                                             material("water", {0.16f, 0.36f, 0.55f, 1}));
    }
}

void buildScenery(Scene& s, GameObject& world, props::Kit& kit, const GeneratedWorld& g) {
    Shapes k;
    const ThemeLook look = themeLook(g.plan->world.data.theme);
    k.turf = material("hill", look.hill);
    k.ridge = material("ridge", shade(look.hill, 0.9f));
    GameObject& scenery = s.create("scenery", &world);
    GameObject& buildings = s.create("buildings", &world);
    GameObject& hills = s.create("hills", &world);
    GameObject& edge = s.create("edge", &world);
    GameObject& props = s.create("roadside", &world);
    int n = 0;
    for (const SceneryPiece& p : g.scenery) {
        ++n;
        switch (p.shape) {
            case SceneryShape::Building: {
                GameObject& b = s.create("building" + std::to_string(n), &buildings);
                b.transform().setPosition(p.position + Vec3{0, p.size.y / 2, 0});
                b.transform().setRotation(Quat::euler(0, p.yaw, 0));
                b.transform().setLocalScale(p.size);
                const bool sheds = p.theme == nw::WorldTheme::Harbour;
                const int facade = p.theme == nw::WorldTheme::Desert ? 7
                                   : sheds                           ? 4 + p.look % 3
                                                                     : p.look & 3;
                b.addComponent<nw::MeshRenderer>(k.box, k.facades[facade]);
                b.addComponent<nw::BoxCollider>();
                break;
            }
            case SceneryShape::Hill: {
                // Solid to cars: a sphere as wide as the dome, as steep as the dome where a car
                // meets it (its foot) and, unlike a shell of triangles, not passed at speed.
                GameObject& h = s.create((p.look ? "edgeHill" : "hill") + std::to_string(n),
                                         p.look ? &edge : &hills);
                h.transform().setPosition(p.position);
                h.transform().setLocalScale(p.size);
                h.addComponent<nw::MeshRenderer>(k.dome, p.look ? k.ridge : k.turf);
                h.addComponent<nw::SphereCollider>();  // radius 0.5, scaled by the widest axis
                break;
            }
            case SceneryShape::Prefab:
                kit.place(s, props, p.type, {p.position, p.yaw});
                break;
            default:
                plant(s, scenery, k, p, n);
                break;
        }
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
    buildSky(s, world, g.plan->world.data);
    buildGround(s, world, g);
    buildScenery(s, world, kit, g);
    buildSkidmarks(s);
    return world;
}

}  // namespace scenes
