// The car model's objects and its lamps' switching.
#include "platform/packages/CarModel.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/packages/ArcadeCar.h"
#include "platform/packages/CarPhysics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace nw {

namespace {

const Color kTailOff{0.42f, 0.04f, 0.04f, 1}, kTailOn{1, 0.12f, 0.08f, 1};
// In the dark the tail lamps glow dimly while not braking, as cars' do with their lights on.
const Color kTailDark{0.55f, 0.03f, 0.02f, 1};
const Color kReverseOff{0.5f, 0.5f, 0.52f, 1}, kReverseOn{1, 1, 1, 1};

// Every call makes a new material, so one car's lamps can change colour without touching
// another's.
MaterialPtr paint(const std::string& name, Color c, bool unlit = false) {
    auto m = std::make_shared<Material>(name, c);
    m->unlit = unlit;
    return m;
}

GameObject& part(Scene& s, GameObject& parent, const std::string& name, const MeshPtr& mesh,
                 const MaterialPtr& mat) {
    GameObject& o = s.create(name, &parent);
    o.addComponent<MeshRenderer>(mesh, mat);
    return o;
}

// Changes the material in place, so every mesh that shares it switches at once.
void show(Material& m, bool on, Color off, Color lit) {
    m.setColor(on ? lit : off);
    m.unlit = on;
}

}  // namespace

LampState lampsFor(float forwardKmh, float pedal, bool handbrake) {
    LampState s;
    // A pedal counts as braking only against the motion: full back at 30 km/h brakes, full forward
    // at -5 km/h brakes too. The 0.1 and 1 km/h margins keep the lamps from flickering around
    // rest.
    s.brake = handbrake || (pedal < -0.1f && forwardKmh > 1) || (pedal > 0.1f && forwardKmh < -1);
    // Takes over where braking ends, at 1 km/h, so the pedal alone never lights both; with the
    // handbrake on, both can show.
    s.reverse = pedal < -0.1f && forwardKmh <= 1;
    return s;
}

// The darkness is read once, here. The dim glow has to be set now because update() touches the
// tail lamps only when the braking changes.
void CarLamps::start() {
    const RenderSettings* look = findObjectOfType<RenderSettings>();
    dark_ = look && look->dark;
    if (dark_ && tail) show(*tail, true, kTailOff, kTailDark);
}

void CarLamps::update() {
    LampState now;
    CarPhysics* c = car.get();
    // With both cars wired, a switched-off CarPhysics hands the lamps to the arcade car; with no
    // arcade car it keeps them.
    if (c && !c->isActiveAndEnabled() && arcade) c = nullptr;
    if (c) {
        // Folds two pedals into one, the throttle winning: throttle 0.5 with full brake counts as
        // 0.5, so no brake light while rolling forward.
        float pedal = c->throttleInput > 0.1f ? c->throttleInput : -c->brakeInput;
        now = lampsFor(c->speed, pedal, c->handbrakeInput > 0.5f);
    } else if (ArcadeCar* a = arcade.get()) {
        float v = 0;
        // Without a rigidbody the speed stays 0, and a pedal held back then shows as reversing.
        if (Rigidbody* rb = a->rigidbody()) v = dot(rb->velocity(), transform().forward()) * 3.6f;
        now = lampsFor(v, a->appliedThrottle(), a->brake);
    }
    // Materials and lights are touched only when a lamp changes. In the dark the tail lamps stay
    // unlit-shaded throughout and only their colour moves between dim and bright.
    if (now.brake != state.brake && tail) {
        if (dark_)
            show(*tail, true, kTailDark, now.brake ? kTailOn : kTailDark);
        else
            show(*tail, now.brake, kTailOff, kTailOn);
    }
    if (now.brake != state.brake && brakeGlow) brakeGlow->setEnabled(now.brake);
    if (now.reverse != state.reverse && reverse)
        show(*reverse, now.reverse, kReverseOff, kReverseOn);
    // Kept last: the comparisons above need the previous frame's state.
    state = now;
}

float smokeRate(float sidewaysSlip, float forwardSlip, float maxRate) {
    constexpr float kStart = 0.45f, kFull = 1.4f;  // where sliding shows, and is at its worst
    float slip = std::max(std::fabs(sidewaysSlip), std::fabs(forwardSlip));
    // A slip that is not finite gives no smoke. Otherwise the rate climbs in a straight line: with
    // a maximum of 45, a slip of 0.925 gives 22.5 and anything from 1.4 up gives 45.
    if (!std::isfinite(slip) || slip <= kStart) return 0;
    return maxRate * std::min(1.0f, (slip - kStart) / (kFull - kStart));
}

void TyreSmoke::fixedUpdate() {
    WheelCollider* w = wheel.get();
    ParticleSystem* p = puffs.get();
    WheelHit hit;
    // Off the ground the saved fraction is dropped, so smoke left over from an earlier slide does
    // not show on landing.
    if (!w || !p || !w->getGroundHit(hit)) {
        carry_ = 0;
        return;
    }
    // Whole puffs only, with the remainder carried over. At 45 a second and steps of 0.02 s, the
    // first step saves 0.9 and emits nothing; the second reaches 1.8, emits one and keeps 0.8.
    carry_ += smokeRate(hit.sidewaysSlip, hit.forwardSlip, maxRate) * Time::deltaTime();
    if (carry_ < 1) return;
    int n = static_cast<int>(carry_);
    carry_ -= static_cast<float>(n);
    // The emitter moves to the contact before it emits, a little off the ground along its normal.
    p->transform().setPosition(hit.point + hit.normal * 0.15f);
    p->emit(n);
}

void addTyreSmoke(Scene& s, WheelCollider& wheel) {
    GameObject& o = s.create("tyreSmoke", &wheel.gameObject());
    o.transform().setLocalEulerAngles({-90, 0, 0});  // puffs rise
    auto& ps = o.addComponent<ParticleSystem>();
    ps.playOnAwake = false;
    // No emission of its own: the puffs come from TyreSmoke's emit() calls.
    ps.rateOverTime = 0;
    ps.startColor = {0.82f, 0.82f, 0.84f, 0.32f};
    ps.startSize = 0.45f;
    ps.endSizeFactor = 3.5f;
    ps.startLifetime = 1.1f;
    ps.startSpeed = 0.8f;
    ps.spreadAngle = 50;
    ps.gravity = -0.4f;
    // Room for a full slide: 45 a second living 1.1 s is about 50 puffs at once. Raise it along
    // with maxRate or the lifetime.
    ps.maxParticles = 60;
    auto& smoke = wheel.gameObject().addComponent<TyreSmoke>();
    smoke.wheel = wheel;
    smoke.puffs = ps;
}

namespace {

// In the dark the headlamps light the road ahead (two spots from the lamps, dipped a
// little) and the brake lights a patch behind the car while it brakes.
void addDarkLights(Scene& s, GameObject& root, const CarMeshes& m, CarLamps& lamps) {
    // The lights are placed from the lamp meshes' bounds, so they follow whatever body shape was
    // built.
    const Bounds& head = m.headLamps->bounds;
    for (int side = -1; side <= 1; side += 2) {
        GameObject& beam = s.create(side < 0 ? "headlightLeft" : "headlightRight", &root);
        beam.transform().setLocalPosition(
            {head.center.x + static_cast<float>(side) * head.size.x * 0.35f, head.center.y,
             head.max().z + 0.05f});
        // Three degrees down, and four outwards on each side.
        beam.transform().setLocalEulerAngles({3, static_cast<float>(side) * 4, 0});
        auto& l = beam.addComponent<Light>();
        l.type = LightType::Spot;
        l.color = Color{1, 0.93f, 0.8f, 1};
        l.intensity = 2.4f;
        l.range = 40;
        l.spotAngle = 60;
        l.onlyInTheDark = true;
    }
    const Bounds& tail = m.tailLamps->bounds;
    GameObject& glow = s.create("brakeGlow", &root);
    glow.transform().setLocalPosition({tail.center.x, tail.center.y, tail.min().z - 0.6f});
    auto& l = glow.addComponent<Light>();
    l.color = Color{1, 0.08f, 0.05f, 1};
    l.intensity = 0.9f;
    l.range = 5;
    l.onlyInTheDark = true;
    // Off, to match the initial LampState. CarLamps switches it only on a change, so a glow that
    // began lit would stay lit until the first braking ended.
    l.setEnabled(false);
    lamps.brakeGlow = l;
}

}  // namespace

// Builds the meshes, hangs each on its own material and adds the lamps. The caller still has to
// give the CarLamps its `car` or `arcade`, or they follow nothing.
GameObject& addCarLook(Scene& s, GameObject& parent, const CarLook& look, const CarFrame& frame,
                       Color colour, const std::string& paintName, bool running) {
    CarMeshes m = buildCarMeshes(look, frame);
    GameObject& root = s.create("look", &parent);
    auto body = paint(paintName, colour), glass = paint("glass", Color{0.1f, 0.13f, 0.18f, 1});
    body->gloss = 0.55f;
    glass->gloss = 0.9f;
    part(s, root, "paint", m.paint, body);
    part(s, root, "glass", m.glass, glass);
    part(s, root, "trim", m.trim, paint("trim", look.trim));
    part(s, root, "headLamps", m.headLamps, paint("headLamp", Color{1, 0.97f, 0.86f, 1}, true));
    // Held in variables because the same materials go to CarLamps below, which recolours them to
    // light the meshes.
    auto tail = paint("tailLamp", kTailOff), back = paint("reverseLamp", kReverseOff);
    part(s, root, "tailLamps", m.tailLamps, tail);
    part(s, root, "reverseLamps", m.reverseLamps, back);
    auto patch = paint("shadowPatch", Color{0, 0, 0, 1});
    patch->transparent = true;
    patch->shadowStandIn = true;
    GameObject& under =
        part(s, root, "shadowPatch", buildShadowPatch(frame.length, frame.width), patch);
    // Lifted 3 cm so that it does not flicker against the road surface. It stands in for a shadow
    // and so must not cast one.
    under.transform().setLocalPosition({0, 0.03f, 0});
    under.getComponent<MeshRenderer>()->castShadows = false;
    if (running) {  // a thin exhaust from the tail pipe
        GameObject& pipe = s.create("exhaust", &root);
        pipe.transform().setLocalPosition(
            {frame.width * 0.28f, look.clearance + 0.08f, -frame.length * 0.5f - 0.05f});
        // Turned to face backwards and tipped up ten degrees.
        pipe.transform().setLocalEulerAngles({-10, 180, 0});
        auto& ps = pipe.addComponent<ParticleSystem>();
        ps.rateOverTime = 7;
        ps.startColor = {0.55f, 0.56f, 0.6f, 0.3f};
        ps.startSize = 0.12f;
        ps.endSizeFactor = 4;
        ps.startLifetime = 0.7f;
        ps.startSpeed = 1.2f;
        ps.spreadAngle = 15;
        ps.gravity = -0.5f;
        // Seven a second living 0.7 s is about five at once, well within this.
        ps.maxParticles = 12;
    }
    auto& lamps = root.addComponent<CarLamps>();
    lamps.tail = tail;
    lamps.reverse = back;
    addDarkLights(s, root, m, lamps);
    return root;
}

// Called once per car: the four wheels share these meshes and materials, so recolouring the rim
// changes all of them.
WheelKit wheelKit(const CarLook& look, float radius, float width) {
    return {buildTyreMesh(radius, width), buildRimMesh(radius, width, 5),
            paint("tyre", Color{0.11f, 0.11f, 0.12f, 1}), paint("rim", look.rims)};
}

// The half turn goes on a child, leaving the pose's own rotation free for spin and steering; the
// rim hangs under the tyre and turns with it.
void addWheelLook(Scene& s, GameObject& pose, const WheelKit& kit, bool left) {
    GameObject& wheel = s.create("tyre", &pose);
    // The rim is built facing +X; a left wheel turns it round to face out.
    if (left) wheel.transform().setLocalEulerAngles({0, 180, 0});
    wheel.addComponent<MeshRenderer>(kit.tyre, kit.rubber);
    part(s, wheel, "rim", kit.rim, kit.alloy);
}

}  // namespace nw
