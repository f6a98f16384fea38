// The arcade car's hierarchy, and suspension and grip tuned from its mass.
#include "platform/packages/ArcadeCarTemplate.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/CarModel.h"
#include "platform/packages/CarSounds.h"
#include "platform/packages/CarSpray.h"
#include "platform/packages/PoliceLights.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace nw {

namespace {

// Metres. It only shapes the tyre and rim meshes; the wheel colliders below get a radius and no
// width.
constexpr float kTyreWidth = 0.28f;

MaterialPtr paint(const std::string& name, Color c) {
    return std::make_shared<Material>(name, c);
}

// The size goes in as the object's local scale, so anything later parented to it would be
// stretched the same way.
GameObject& shape(Scene& s, GameObject& parent, const std::string& name, Vec3 pos, Vec3 size,
                  const MaterialPtr& mat, const MeshPtr& mesh = primitives::box()) {
    GameObject& o = s.create(name, &parent);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalScale(size);
    o.addComponent<MeshRenderer>(mesh, mat);
    return o;
}

GameObject& marker(Scene& s, GameObject& parent, const std::string& name, Vec3 pos, Vec3 euler) {
    GameObject& o = s.create(name, &parent);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalEulerAngles(euler);
    return o;
}

// Stands the lamps on the roof: each is 0.12 m tall and centred 0.06 m above `top`. On a 1.8 m
// wide car they sit at x = -0.45 and 0.45, each 0.72 m wide, which leaves a gap of 0.18 m between
// them. The sign of x also decides which of the bar's two lists a lamp joins.
void lightBar(Scene& s, GameObject& root, GameObject& body, float top, float wid) {
    auto& bar = root.addComponent<PoliceLights>();
    const struct {
        const char* name;
        float x;
        Color colour;
    } lamps[] = {{"redLight", -0.25f, {1, 0.05f, 0.05f, 1}},
                 {"blueLight", 0.25f, {0.1f, 0.2f, 1, 1}}};
    for (const auto& l : lamps) {
        GameObject& o = shape(s, body, l.name, {l.x * wid, top + 0.06f, 0},
                              {0.4f * wid, 0.12f, 0.25f}, paint(l.name, l.colour));
        auto& lamp = o.addComponent<Light>();
        lamp.color = l.colour;
        lamp.intensity = 2;
        lamp.range = 12;
        lamp.setEnabled(false);
        (l.x < 0 ? bar.redLights : bar.blueLights).push_back(&lamp);
    }
    // Heard from the car, far off: a siren carries.
    AudioSource& siren = addPlacedSource(root, 15, 400);
    siren.clip = synthClip("siren");
    siren.loop = true;
    siren.volume = 0.6f;
    bar.siren = &siren;
}

}  // namespace

GameObject& buildArcadeCar(Scene& s, const ArcadeCarSpec& design) {
    // The floors keep a zero or negative size or mass in the design from giving a flat box or a
    // weightless body. From here on use these values and not the design's own.
    float len = std::max(design.length, 1.5f), wid = std::max(design.width, 0.8f);
    float hgt = std::max(design.height, 0.6f), mass = std::max(design.mass, 50.0f);
    GameObject& root = s.create(design.name);
    root.setTag(design.tag);

    // A 1.4 m high car gets wheels of 0.336 m radius; the clamp takes over below about 1.17 m and
    // above 1.875 m of height.
    float r = std::clamp(hgt * 0.24f, 0.28f, 0.45f);
    float travel = 0.22f;
    // With the default 1.4 m height the body is 0.63 m tall, its underside at 0.302 m and its
    // middle at 0.617 m.
    float bodyH = hgt * 0.45f, bodyY = r * 0.9f + bodyH * 0.5f;
    // The cabin fills what is left up to the full height, 0.468 m by default. On very low cars the
    // 0.2 m minimum wins and the box ends up taller than the design: a height of 0.6 gives a box
    // top of 0.722.
    float cabinH = std::max(hgt - (bodyY + bodyH * 0.5f), 0.2f);

    // Made before anything else under the root, because the header promises that the visible body
    // is the first child.
    GameObject& body = s.create("body", &root);
    // The axles at 0.32 of the length either way must match the z of the wheel colliders below, or
    // the wheels would stand outside their arches.
    CarFrame frame{len, wid, hgt, len * 0.32f, -len * 0.32f, r};
    addCarLook(s, body, design.look, frame, design.colour, design.name + "Paint");
    if (design.police) lightBar(s, root, body, hgt, wid);

    // One box around chassis and cabin, on the root so body effects never move the shape.
    auto& box = root.addComponent<BoxCollider>();
    float boxBottom = bodyY - bodyH * 0.5f, boxTop = bodyY + bodyH * 0.5f + cabinH;
    box.size = {wid, boxTop - boxBottom, len};
    box.center = {0, (boxTop + boxBottom) * 0.5f, 0};

    auto& rb = root.addComponent<Rigidbody>();
    rb.mass = mass;
    rb.drag = 0.01f;
    rb.angularDrag = 0.6f;
    // Low, at 0.6 of the wheel radius and so beneath the box's underside, to resist rolling over;
    // slightly ahead of the middle, 8.4 cm on a 4.2 m car.
    rb.setCenterOfMass({0, r * 0.6f, 0.02f * len});

    auto& car = root.addComponent<ArcadeCar>();
    car.controlMode = design.driver ? ArcadeControl::Driver : ArcadeControl::Player;
    car.carSetting.carPower = design.carPower;
    car.carSetting.LimitForwardSpeed = design.LimitForwardSpeed;
    // Brakes and anti-roll scale with the mass so that light and heavy designs behave alike: 1200
    // kg gives 2640, 4800 and 8400.
    car.carSetting.brakeTorque = mass * 2.2f;
    car.carSetting.handbrakeTorque = mass * 4;
    car.carSetting.antiRoll = mass * 7;

    const Suspension springs = suspensionFor(mass, 0.07f, 0.45f);  // 7 cm of sag at rest
    GameObject& wheelsRoot = s.create("wheels", &root);
    WheelKit kit = wheelKit(design.look, r, kTyreWidth);
    const char* names[] = {"wheelFL", "wheelFR", "wheelRL", "wheelRR"};
    for (int i = 0; i < 4; ++i) {
        // The names run front left, front right, rear left, rear right, so the first two are front
        // and the even ones left.
        bool front = i < 2, left = i % 2 == 0;
        GameObject& w = s.create(names[i], &wheelsRoot);
        // The 0.07 is the sag the springs were tuned for, so change both together. By default the
        // mount is at 0.486 m, the wheel hangs 0.22 - 0.07 = 0.15 m below it, and its centre rests
        // one radius above y = 0.
        w.transform().setLocalPosition({(left ? -1.0f : 1.0f) * (wid * 0.5f - 0.12f),
                                        r + travel - 0.07f, (front ? 1.0f : -1.0f) * len * 0.32f});
        auto& wc = w.addComponent<WheelCollider>();
        wc.radius = r;
        wc.suspensionDistance = travel;
        wc.spring = springs.spring;
        wc.damper = springs.damper;
        // The visible wheel has its own object, so posing it never moves the collider.
        GameObject& pose = s.create("model", &w);
        addWheelLook(s, pose, kit, left);
        addTyreSmoke(s, wc);
        addWheelDust(s, wc);
        car.wheels.push_back(CarWheel{&wc, &pose.transform(), front, left});
    }

    // Probe origins for drivers that look around them, and where a spin throws the car.
    float probeY = bodyY;
    // The probes sit 5 cm outside the box so that a ray starts clear of the car's own collider.
    // All keep the car's heading: the left and right ones mark a place, not a direction.
    marker(s, root, "rayCastForward", {0, probeY, len * 0.5f + 0.05f}, {0, 0, 0});
    marker(s, root, "rayCastLeft", {-wid * 0.5f - 0.05f, probeY, 0}, {0, 0, 0});
    marker(s, root, "rayCastRight", {wid * 0.5f + 0.05f, probeY, 0}, {0, 0, 0});
    marker(s, root, "rayCastDown", {0, boxBottom - 0.05f, 0}, {0, 0, 0});
    marker(s, root, "hitMovePos", {0, 0, 0}, {0, 0, 0});
    // Position and tilt of each view. By default the first is 1.47 m up, just ahead of the middle,
    // the second 3.36 m up and 6.72 m behind.
    const Vec3 views[][2] = {{{0, hgt * 1.05f, len * 0.1f}, {5, 0, 0}},
                             {{0, hgt * 2.4f, -len * 1.6f}, {15, 0, 0}}};
    for (int i = 0; i < 2; ++i) {
        GameObject& v = marker(s, root, "cameraSwitchView[" + std::to_string(i) + "]", views[i][0],
                               views[i][1]);
        car.carSetting.cameraSwitchView.push_back(&v.transform());
    }
    // The lamps were made with the look, before the ArcadeCar existed; until they are given the
    // car here they have nothing to follow.
    if (auto* lamps = body.getComponentInChildren<CarLamps>()) lamps->arcade = car;
    addCarSpray(s, root);
    return root;
}

// The design is captured by value, so the template can outlive the caller's copy and build any
// number of cars.
Template arcadeCarTemplate(ArcadeCarSpec design) {
    return [design](Scene& s) -> GameObject& { return buildArcadeCar(s, design); };
}

}  // namespace nw
