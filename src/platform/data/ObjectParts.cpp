// The content keys of an object file: mesh and material, collider, rigid body, sound, light,
// particle effect and animation clips, each value checked and a bad one reported.
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/data/ObjectBuild.h"
#include "platform/packages/ArcadeCarTemplate.h"
#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarTemplate.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"

namespace nw::objects {

namespace {

// kSize bounds each axis of a box collider. kPlace may be negative because it bounds offsets from
// the object: collider centres, the centre of mass and the positions of animation keys.
constexpr data::Range kSize{0, 1000};
constexpr data::Range kPlace{-2000, 2000};

// Each key a part object may hold; any other is reported.
void onlyKeys(const json& j, std::initializer_list<const char*> keys, const std::string& where,
              data::Issues& issues) {
    // An unknown key is only reported. The caller goes on to read the keys it knows, so a misspelt
    // key costs that one setting and not the whole part.
    for (const auto& [k, v] : j.items()) {
        bool known = false;
        for (const char* key : keys) known = known || k == key;
        if (!known) issues.report(where + ": unknown key \"" + k + "\"; ignored");
    }
}

}  // namespace

// A template because CarSpec and ArcadeCarSpec are separate types that share these field names.
// Its body is in this source file, so only code here can instantiate it, as car() and arcadeCar()
// do. Each field is read in place, so the default of the spec stands where the file gives no
// value.
template <class Design>
void ObjectBuilder::readBody(const json& c, Design& design, const std::string& at) {
    data::Issues& issues = source_.issues();
    data::readColor(c, "colour", design.colour, at, issues);
    design.look = carLook(c, at);
    data::readNumber(c, "length", design.length, {1, 20}, at, issues);
    data::readNumber(c, "width", design.width, {0.5, 10}, at, issues);
    data::readNumber(c, "height", design.height, {0.5, 10}, at, issues);
    data::readNumber(c, "mass", design.mass, {100, 50000}, at, issues);
}

// Without a readable "style" the look stays as CarLook starts out. A style that is read but not
// recognised is reported and leaves that same starting look.
CarLook ObjectBuilder::carLook(const json& c, const std::string& at) {
    data::Issues& issues = source_.issues();
    CarLook look;
    std::string style;
    if (data::readText(c, "style", style, 16, at, issues)) {
        CarStyle named;
        if (carStyleNamed(style, named))
            look = carLookFor(named);
        else
            issues.field(at, "style", "is not hatch, saloon, coupe, sports, suv or estate",
                         "a saloon");
    }
    // Read after the style, because carLookFor replaces the whole look and would wipe out a rim
    // colour set before it.
    data::readColor(c, "rims", look.rims, at, issues);
    return look;
}

// Fills a CarSpec from the JSON, then has buildCar make the object from it, so every key that
// shapes the car has to be read before that call. A value that is not an object returns null
// before anything is made or counted.
GameObject* ObjectBuilder::car(const json& c, GameObject* parent, const std::string& name,
                               const std::string& where) {
    data::Issues& issues = source_.issues();
    const std::string at = where + ".car";
    if (!c.is_object()) {
        issues.field(where, "car", "is not an object", "an empty object");
        return nullptr;
    }
    onlyKeys(c,
             {"colour", "style", "rims", "length", "width", "height", "mass", "engineTorque",
              "maxspeed", "parked"},
             at, issues);
    CarSpec design;
    design.name = name;
    readBody(c, design, at);
    data::readNumber(c, "engineTorque", design.engineTorque, {0, 10000}, at, issues);
    data::readNumber(c, "maxspeed", design.maxspeed, {1, 500}, at, issues);
    bool parked = false;
    data::readBool(c, "parked", parked, at, issues);
    // A car adds one to the count of built objects, whatever buildCar makes inside it.
    ++built_;
    GameObject& made = buildCar(scene_, design);
    if (parent) made.transform().setParent(&parent->transform(), false);
    // Parking is not part of the spec, so it is set on the finished car. With externalInput on,
    // the car waits for input from outside instead of its own keys. A car on which no CarPhysics
    // is found is left as it was built.
    if (parked)
        if (auto* physics = made.getComponent<CarPhysics>()) physics->externalInput = true;
    return &made;
}

// Follows the same path as car() with the spec of the arcade package. Here "driver" and "police"
// belong to the spec, so they are read before buildArcadeCar and nothing is adjusted on the car
// afterwards.
GameObject* ObjectBuilder::arcadeCar(const json& c, GameObject* parent, const std::string& name,
                                     const std::string& where) {
    data::Issues& issues = source_.issues();
    const std::string at = where + ".arcadeCar";
    if (!c.is_object()) {
        issues.field(where, "arcadeCar", "is not an object", "an empty object");
        return nullptr;
    }
    onlyKeys(c,
             {"colour", "style", "rims", "length", "width", "height", "mass", "carPower",
              "LimitForwardSpeed", "driver", "police"},
             at, issues);
    ArcadeCarSpec design;
    design.name = name;
    readBody(c, design, at);
    data::readNumber(c, "carPower", design.carPower, {1, 5000}, at, issues);
    data::readNumber(c, "LimitForwardSpeed", design.LimitForwardSpeed, {1, 500}, at, issues);
    data::readBool(c, "driver", design.driver, at, issues);
    data::readBool(c, "police", design.police, at, issues);
    ++built_;
    GameObject& made = buildArcadeCar(scene_, design);
    if (parent) made.transform().setParent(&parent->transform(), false);
    return &made;
}

// Picks a maker for the shape, derives a key from what affects the geometry, and asks the source
// for the mesh under that key, so equal shapes can share one mesh across builds. The material is
// settled separately, so objects of one shape may differ in material.
void ObjectBuilder::mesh(const json& e, GameObject& o, const ObjectFile& f,
                         const std::string& where) {
    data::Issues& issues = source_.issues();
    // An element with a material but no mesh gets here too. There is nothing to draw it on, so no
    // renderer is added.
    const json* m = data::member(e, "mesh");
    if (!m) {
        issues.report(where + ": a 'material' without a 'mesh'; ignored");
        return;
    }
    std::string shape;
    // These stand when the mesh is given as a bare name: "cylinder" has 24 segments, and "torus"
    // has radius 1 and thickness 0.15.
    int segments = 24;
    float radius = 1, thickness = 0.15f;
    if (m->is_string()) {
        shape = m->get<std::string>();
    } else if (m->is_object()) {
        const std::string at = where + ".mesh";
        onlyKeys(*m, {"shape", "segments", "radius", "thickness"}, at, issues);
        data::readText(*m, "shape", shape, 32, at, issues);
        data::readInt(*m, "segments", segments, {3, 128}, at, issues);
        data::readNumber(*m, "radius", radius, {0.001, 1000}, at, issues);
        data::readNumber(*m, "thickness", thickness, {0.001, 1000}, at, issues);
    }
    // Holds how to build the mesh without building it yet, so the work can be skipped when the
    // source already keeps one. It stays empty when no shape matches, which is the test below. A
    // sphere takes two thirds of its segments as its second count, at least 4: 24 gives 16, while
    // 3 would give 2 and is raised to 4.
    std::function<MeshPtr()> make;
    if (shape == "box")
        make = [] { return primitives::box(); };
    else if (shape == "cylinder")
        make = [segments] { return primitives::cylinder(segments); };
    else if (shape == "sphere")
        make = [segments] { return primitives::sphere(segments, std::max(4, segments * 2 / 3)); };
    else if (shape == "wedge")
        make = [] { return primitives::wedge(); };
    else if (shape == "plane")
        make = [] { return primitives::plane(); };
    else if (shape == "torus")
        make = [radius, thickness, segments] {
            // A torus gets at least 32 segments, so the default of 24 becomes 32 and a request for
            // 64 stays 64.
            return primitives::torus(radius, thickness, std::max(segments, 32));
        };
    // A mesh value that is neither a text nor an object also ends here, since it picked no shape.
    // Returning now leaves the object without a renderer, and its material is not looked at.
    if (!make) {
        issues.field(where, "mesh",
                     "is not box, cylinder, sphere, wedge, plane or torus (or an object with a "
                     "\"shape\")",
                     "no mesh");
        return;
    }
    // Only what shapes the mesh goes into its key (formatting numbers is not cheap).
    std::string key = shape;
    // A box, wedge or plane ignores segments, so the count stays out of its key and "box" is one
    // mesh whatever the file says. A cylinder of 24 becomes "cylinder/24". A new setting that
    // changes a shape must be added to the key as well, or different meshes would share one entry.
    if (shape == "cylinder" || shape == "sphere" || shape == "torus")
        key += "/" + std::to_string(segments);
    // Radius and thickness go in as whole millionths: radius 1 and thickness 0.15 with 24 segments
    // give "torus/24/1000000/150000".
    if (shape == "torus")
        key += "/" + std::to_string(std::llround(radius * 1e6)) + "/" +
               std::to_string(std::llround(thickness * 1e6));
    MaterialPtr mat;
    if (const json* given = data::member(e, "material")) mat = material(*given, f, where);
    // material() returns null for a bad name or value, so this one fallback covers both a missing
    // material and a faulty one.
    if (!mat) mat = source_.sharedMaterial("default");
    auto& drawn = o.addComponent<MeshRenderer>(source_.mesh(key, make), std::move(mat));
    // Seen through while it stands between a driving camera and the car.
    data::readBool(e, "fadeInTheWay", drawn.fadeWhenInTheWay, where, issues);
}

// Resolves a name or an inline object to one JSON description, then returns the kept material for
// it or builds a new one. Null means the value was reported and the caller should use the default.
MaterialPtr ObjectBuilder::material(const json& m, const ObjectFile& f, const std::string& where) {
    data::Issues& issues = source_.issues();
    std::string name;
    const json* given = &m;
    if (m.is_string()) {
        name = m.get<std::string>();
        auto it = f.materials.find(name);
        if (it == f.materials.end()) {
            issues.field(where, "material", "names no material of the file ('" + name + "')",
                         "the default material");
            return nullptr;
        }
        given = &it->second;
    } else if (!m.is_object()) {
        issues.field(where, "material", "is not a name or a material object",
                     "the default material");
        return nullptr;
    } else {
        // The label and the element's path make up the name, so inline materials on elements with
        // different paths stay apart even when their contents are equal.
        name = f.label + "@" + where;  // an inline material is its own
    }
    const std::string at = where + ".material";
    bool own = false;
    data::readBool(*given, "own", own, at, issues);
    // The label keeps files apart: "red" in "prefabs/wall.json" becomes "prefabs/wall.json/red"
    // and cannot be mistaken for the "red" of another file.
    const std::string key = f.label + "/" + name;
    // "own" has to be read before this lookup, since it decides whether a kept material may be
    // returned at all. The remaining keys are checked after it, so a shared material reports its
    // bad keys when it is made and not again for each object that uses it.
    if (!own)
        if (MaterialPtr kept = source_.sharedMaterial(key)) return kept;
    onlyKeys(*given, {"color", "texture", "textureScale", "own", "unlit"}, at, issues);
    Color c = Color::white();
    data::readColor(*given, "color", c, at, issues);
    auto made = std::make_shared<Material>(name, c);
    // Transparency follows from the colour and has no key of its own: an alpha of 0.5 turns it on,
    // an alpha of 1 leaves it off.
    made->transparent = c.a < 1;
    data::readText(*given, "texture", made->texture, 64, at, issues);
    data::readVec2(*given, "textureScale", made->textureScale, {-1000, 1000}, at, issues);
    data::readBool(*given, "unlit", made->unlit, at, issues);
    // An "own" material is not kept. If it were, a later build could be handed the same instance,
    // and a behaviour changing its colour would change it on other objects too.
    if (!own) source_.keepMaterial(key, made);
    return made;
}

void ObjectBuilder::collider(const json& c, GameObject& o, const std::string& where) {
    data::Issues& issues = source_.issues();
    const std::string at = where + ".collider";
    if (!c.is_object()) {
        issues.field(where, "collider", "is not an object", "no collider");
        return;
    }
    onlyKeys(c, {"shape", "size", "center", "radius", "height", "direction", "trigger"}, at,
             issues);
    // A collider without a "shape" is a box.
    std::string shape = "box";
    data::readText(c, "shape", shape, 32, at, issues);
    // Each shape reads its own measures on its concrete type. This base pointer then lets centre
    // and trigger be read once for all three. An unknown shape returns before any component is
    // added, so the pointer is set whenever those last reads are reached.
    Collider* made = nullptr;
    if (shape == "box") {
        auto& b = o.addComponent<BoxCollider>();
        data::readVec3(c, "size", b.size, kSize, at, issues);
        made = &b;
    } else if (shape == "sphere") {
        auto& s = o.addComponent<SphereCollider>();
        data::readNumber(c, "radius", s.radius, {0.001, 1000}, at, issues);
        made = &s;
    } else if (shape == "capsule") {
        auto& k = o.addComponent<CapsuleCollider>();
        data::readNumber(c, "radius", k.radius, {0.001, 1000}, at, issues);
        data::readNumber(c, "height", k.height, {0.001, 1000}, at, issues);
        data::readInt(c, "direction", k.direction, {0, 2}, at, issues);
        made = &k;
    } else {
        issues.field(at, "shape", "is not box, sphere or capsule", "no collider");
        return;
    }
    data::readVec3(c, "center", made->center, kPlace, at, issues);
    data::readBool(c, "trigger", made->isTrigger, at, issues);
}

void ObjectBuilder::rigidbody(const json& r, GameObject& o, const std::string& where) {
    data::Issues& issues = source_.issues();
    const std::string at = where + ".rigidbody";
    if (!r.is_object()) {
        issues.field(where, "rigidbody", "is not an object", "no body");
        return;
    }
    onlyKeys(r, {"mass", "drag", "kinematic", "gravity", "centerOfMass"}, at, issues);
    auto& rb = o.addComponent<Rigidbody>();
    data::readNumber(r, "mass", rb.mass, {0.001, 1e6}, at, issues);
    data::readNumber(r, "drag", rb.drag, {0, 1000}, at, issues);
    data::readBool(r, "kinematic", rb.isKinematic, at, issues);
    data::readBool(r, "gravity", rb.useGravity, at, issues);
    Vec3 com;
    // Called only when the file gives a centre. Otherwise the zero or unset vector would be forced
    // on a body that was never told where its centre lies.
    if (data::readVec3(r, "centerOfMass", com, kPlace, at, issues)) rb.setCenterOfMass(com);
}

void ObjectBuilder::sound(const json& a, GameObject& o, const std::string& where) {
    data::Issues& issues = source_.issues();
    const std::string at = where + ".sound";
    std::string clip;
    // A bare name is turned into the object form, so both spellings share the code below: "horn"
    // becomes {"clip": "horn"}.
    json given = a.is_string() ? json{{"clip", a}} : a;
    if (!given.is_object()) {
        issues.field(where, "sound", "is not a clip name or an object", "no sound");
        return;
    }
    onlyKeys(given, {"clip", "loop", "volume", "playOnAwake"}, at, issues);
    // No clip: a source that a behaviour fills.
    const bool named = data::readText(given, "clip", clip, 64, at, issues);
    bool known = false;
    // The name is checked against the list of clips first, so synthClip is only asked for one that
    // exists.
    for (const std::string& n : synthClipNames()) known = known || n == clip;
    // The source is added even when its clip is unknown. It is then silent, but loop, volume and
    // playOnAwake are still read, and a behaviour can find the component.
    auto& source = o.addComponent<AudioSource>();
    if (known)
        source.clip = synthClip(clip);
    else if (named)
        issues.field(at, "clip", "names no clip of the game ('" + clip + "')", "silence");
    data::readBool(given, "loop", source.loop, at, issues);
    data::readNumber(given, "volume", source.volume, {0, 1}, at, issues);
    data::readBool(given, "playOnAwake", source.playOnAwake, at, issues);
}

void ObjectBuilder::light(const json& l, GameObject& o, const std::string& where) {
    data::Issues& issues = source_.issues();
    const std::string at = where + ".light";
    if (!l.is_object()) {
        issues.field(where, "light", "is not an object", "no light");
        return;
    }
    onlyKeys(l, {"color", "intensity", "range", "kind", "spotAngle", "onlyInTheDark"}, at, issues);
    auto& light = o.addComponent<Light>();
    data::readColor(l, "color", light.color, at, issues);
    data::readNumber(l, "intensity", light.intensity, {0, 100}, at, issues);
    data::readNumber(l, "range", light.range, {0, 1000}, at, issues);
    // A lamp (point, the default), a spot along the object's forward axis, or a sun that
    // shines along that axis everywhere (the scene's first enabled one lights it).
    std::string kind = "point";
    // An unrecognised kind is reported and leaves the type the Light started with, as "point"
    // does. The other settings are still read.
    data::readText(l, "kind", kind, 16, at, issues);
    if (kind == "spot")
        light.type = LightType::Spot;
    else if (kind == "directional")
        light.type = LightType::Directional;
    else if (kind != "point")
        issues.field(at, "kind", "is not \"point\", \"spot\" or \"directional\"", "a point lamp");
    // Read for each kind of light, so a cone angle given to a lamp is checked and stored without
    // an error.
    data::readNumber(l, "spotAngle", light.spotAngle, {1, 179}, at, issues);
    data::readBool(l, "onlyInTheDark", light.onlyInTheDark, at, issues);
}

void ObjectBuilder::camera(const json& c, GameObject& o, const std::string& where) {
    data::Issues& issues = source_.issues();
    const std::string at = where + ".camera";
    if (!c.is_object()) {
        issues.field(where, "camera", "is not an object", "no camera");
        return;
    }
    onlyKeys(c, {"depth", "far", "fieldOfView"}, at, issues);
    auto& cam = o.addComponent<Camera>();
    data::readNumber(c, "depth", cam.depth, {-100, 100}, at, issues);
    data::readNumber(c, "far", cam.farClipPlane, {1, 10000}, at, issues);
    // The limits keep the angle above 0 and below 180 degrees, outside of which a perspective view
    // has no meaning.
    data::readNumber(c, "fieldOfView", cam.fieldOfView, {1, 179}, at, issues);
}

void ObjectBuilder::particles(const json& p, GameObject& o, const std::string& where) {
    data::Issues& issues = source_.issues();
    const std::string at = where + ".particles";
    if (!p.is_object()) {
        issues.field(where, "particles", "is not an object", "no effect");
        return;
    }
    onlyKeys(p,
             {"playOnAwake", "loop", "rate", "burst", "color", "speed", "spread", "gravity", "size",
              "lifetime"},
             at, issues);
    auto& ps = o.addComponent<ParticleSystem>();
    data::readBool(p, "playOnAwake", ps.playOnAwake, at, issues);
    data::readBool(p, "loop", ps.loop, at, issues);
    data::readNumber(p, "rate", ps.rateOverTime, {0, 10000}, at, issues);
    int burst = 0;
    // A burst entry is added only when the file gives a usable count. Without the key the list
    // stays as the component made it.
    if (data::readInt(p, "burst", burst, {0, 10000}, at, issues)) ps.bursts.push_back({0, burst});
    data::readColor(p, "color", ps.startColor, at, issues);
    data::readNumber(p, "speed", ps.startSpeed, {0, 1000}, at, issues);
    data::readNumber(p, "spread", ps.spreadAngle, {0, 180}, at, issues);
    data::readNumber(p, "gravity", ps.gravity, {-1000, 1000}, at, issues);
    data::readNumber(p, "size", ps.startSize, {0, 100}, at, issues);
    // Unlike rate, speed and size, the lifetime may not be 0: its range starts just above it.
    data::readNumber(p, "lifetime", ps.startLifetime, {0.001, 1000}, at, issues);
}

// Faults are contained at the smallest level: a bad clip or an out-of-order key is skipped and the
// rest is kept. The component is added once the outer form is right, even if every clip is then
// skipped.
void ObjectBuilder::animation(const json& a, GameObject& o, const std::string& where) {
    data::Issues& issues = source_.issues();
    const std::string at = where + ".animation";
    const json* clips = data::member(a, "clips");
    if (!a.is_object() || !clips || !clips->is_array()) {
        issues.field(where, "animation", "is not an object with a list of \"clips\"",
                     "no animation");
        return;
    }
    onlyKeys(a, {"default", "clips"}, at, issues);
    auto& anim = o.addComponent<Animation>();
    data::readText(a, "default", anim.defaultClip, 64, at, issues);
    for (size_t n = 0; n < clips->size(); ++n) {
        const json& c = (*clips)[n];
        // The number is the clip's place in the file's list, counting skipped ones, so a log line
        // points at the right entry.
        const std::string clipAt = at + " clip " + std::to_string(n);
        const json* keys = data::member(c, "keys");
        AnimationClip clip;
        if (!data::readText(c, "name", clip.name, 64, clipAt, issues) || !keys ||
            !keys->is_array()) {
            issues.report(clipAt + ": a clip needs a \"name\" and a list of \"keys\"; skipped");
            continue;
        }
        onlyKeys(c, {"name", "loop", "keys"}, clipAt, issues);
        data::readBool(c, "loop", clip.loop, clipAt, issues);
        // Below the smallest allowed time of 0, so the first key passes the order check.
        float last = -1;
        for (size_t k = 0; k < keys->size(); ++k) {
            const json& key = (*keys)[k];
            const std::string keyAt = clipAt + " key " + std::to_string(k);
            onlyKeys(key, {"time", "position", "rotation", "scale"}, keyAt, issues);
            AnimationKey made;
            data::readNumber(key, "time", made.time, {0, 3600}, keyAt, issues);
            // Equal times pass; only a step back is refused. With times 0, 2, 1, 3 the third key
            // is skipped, "last" stays 2, and the key at 3 is kept.
            if (made.time < last) {
                issues.report(keyAt + ": keys are not in time order; skipped");
                continue;
            }
            last = made.time;
            data::readVec3(key, "position", made.position, kPlace, keyAt, issues);
            Vec3 euler;
            // Written as angles but stored as a quaternion, which holds an orientation and not a
            // number of turns: a full turn ends up the same as no turn. A spin therefore needs
            // keys in between.
            if (data::readVec3(key, "rotation", euler, {-3600, 3600}, keyAt, issues))
                made.rotation = Quat::euler(euler.x, euler.y, euler.z);
            data::readVec3(key, "scale", made.scale, {-1000, 1000}, keyAt, issues);
            clip.keys.push_back(made);
        }
        anim.addClip(std::move(clip));
    }
}

}  // namespace nw::objects
