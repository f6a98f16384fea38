// Proportions of a road bike: 0.34 m wheels 1.1 m apart, the crank between them; the
// feet targets sit on the pedals, so the legs go round with the crank.
#include "scenes/BicycleProp.h"

#include <cmath>

#include "game/vehicle/Biker.h"
#include "game/vehicle/CyclistRide.h"
#include "game/vehicle/Padel.h"
#include "platform/packages/BikeControl.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace scenes::props {

namespace {

// Assembles a bicycle and its rider from scene nodes, primitives and components, and hands back
// the root. Body parts go through one helper that makes an unscaled node and, when given a
// material, puts the scaled mesh on a child, so later parts can hang from the node without being
// stretched; with no material the node is a bare marker. The bike controller gets its wheels and
// bar first, the crank script then gets the bike and pedals, and the rider gets the grips and foot
// targets last. Each stage uses nodes made by earlier ones, so the order matters.
nw::GameObject& part(nw::Scene& s, nw::GameObject& parent, const char* name, nw::Vec3 at,
                     nw::Vec3 size, const nw::MaterialPtr& mat, nw::MeshPtr mesh = nullptr) {
    nw::GameObject& o = s.create(name, &parent);
    o.transform().setLocalPosition(at);
    if (mat) {
        nw::GameObject& look = s.create(std::string(name) + "Mesh", &o);
        look.transform().setLocalScale(size);
        look.addComponent<nw::MeshRenderer>(mesh ? mesh : nw::primitives::box(), mat);
    }
    return o;
}

}  // namespace

nw::GameObject& cyclist(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p,
                        std::vector<nw::Vec3> points) {
    nw::GameObject& root = s.create("cyclist", &parent);
    root.transform().setPosition(p.position + nw::Vec3{0, 0.05f, 0});
    root.transform().setRotation(nw::Quat::euler(0, p.yaw, 0));
    auto& frameBox = root.addComponent<nw::BoxCollider>();
    // The box spans heights 0.5 to 1.0 m (0.75 plus or minus 0.25), which keeps it off the road so
    // that the wheel colliders carry the bike.
    frameBox.size = {0.3f, 0.5f, 1.4f};
    frameBox.center = {0, 0.75f, 0};
    auto& rb = root.addComponent<nw::Rigidbody>();
    rb.mass = 90;
    rb.setCenterOfMass({0, 0.6f, 0});

    auto steel = kit.paint("bikeFrame", {0.1f, 0.6f, 0.3f, 1});
    auto rubber = kit.paint("bikeTyre", {0.08f, 0.08f, 0.08f, 1});
    auto shirt = kit.paint("riderShirt", {0.95f, 0.75f, 0.1f, 1});
    auto skin = kit.paint("riderSkin", {0.85f, 0.65f, 0.5f, 1});
    auto& bike = root.addComponent<nw::BikeControl>();
    bike.topSpeed = 24;
    auto wheel = [&](const char* name, float z) -> nw::WheelCollider& {
        nw::GameObject& w = s.create(name, &root);
        w.transform().setLocalPosition({0, 0.5f, z});
        auto& wc = w.addComponent<nw::WheelCollider>();
        wc.radius = 0.34f;
        wc.suspensionDistance = 0.1f;
        // Each wheel bears half of the 90 kg: 90 * 9.81 / 2 = 441 N, and sinking 0.03 m under that
        // takes about 14715 N/m. A change to the body's mass needs the same change here.
        wc.spring = 90 * 9.81f / 2 / 0.03f;
        // Half of critical damping for the 45 kg on one wheel: sqrt(14715 * 45) is about 814.
        wc.damper = 2 * 0.5f * std::sqrt(wc.spring * 45);
        wc.mass = 2;
        return wc;
    };
    bike.frontWheel = &wheel("frontWheel", 0.55f);
    bike.rearWheel = &wheel("rearWheel", -0.55f);
    for (auto [name, z, model] : {std::tuple{"frontWheelModel", 0.55f, &bike.frontWheelModel},
                                  std::tuple{"rearWheelModel", -0.55f, &bike.rearWheelModel}}) {
        // The drawn wheel is a node apart from its collider, with the tyre mesh on a child, so
        // turning the model leaves the mesh's own tilt alone.
        nw::GameObject& m = s.create(name, &root);
        m.transform().setLocalPosition({0, 0.34f, z});
        nw::GameObject& tyre = s.create(std::string(name) + "Mesh", &m);
        // Tips the upright cylinder over so its axle lies across the bike; the 0.68 m scale is
        // twice the collider's radius.
        tyre.transform().setLocalEulerAngles({0, 0, 90});
        tyre.transform().setLocalScale({0.68f, 0.03f, 0.68f});
        tyre.addComponent<nw::MeshRenderer>(nw::primitives::cylinder(16), rubber);
        *model = m.transform();
    }
    part(s, root, "frame", {0, 0.6f, 0}, {0.05f, 0.05f, 1.0f}, steel);
    part(s, root, "seatPost", {0, 0.75f, -0.25f}, {0.05f, 0.4f, 0.05f}, steel);
    nw::GameObject& bar = part(s, root, "handlebar", {0, 0.95f, 0.5f}, {0.5f, 0.04f, 0.04f}, steel);
    bike.handlebar = bar.transform();
    // Children of the bar, so the hand targets follow it when it steers.
    nw::GameObject& leftGrip = part(s, bar, "leftGrip", {-0.22f, 0, 0}, {}, nullptr);
    nw::GameObject& rightGrip = part(s, bar, "rightGrip", {0.22f, 0, 0}, {}, nullptr);

    nw::GameObject& crank = part(s, root, "crank", {0, 0.4f, 0}, {0.04f, 0.34f, 0.04f}, steel);
    auto& padel = crank.addComponent<game::Padel>();
    padel.linkToBike = bike;
    // The pedals sit at opposite ends of the 0.34 m crank, 0.17 m below and above its centre, and
    // turn with it as its children. They must be set before the foot targets, which are parented
    // through these two fields.
    padel.pedalLeft = part(s, crank, "pedalLeft", {-0.1f, -0.17f, 0}, {0.1f, 0.02f, 0.08f}, rubber);
    padel.pedalRight = part(s, crank, "pedalRight", {0.1f, 0.17f, 0}, {0.1f, 0.02f, 0.08f}, rubber);
    nw::GameObject& leftFoot =
        part(s, *padel.pedalLeft, "leftFootTarget", {0, 0.04f, 0}, {}, nullptr);
    nw::GameObject& rightFoot =
        part(s, *padel.pedalRight, "rightFootTarget", {0, 0.04f, 0}, {}, nullptr);

    nw::GameObject& rider = s.create("rider", &root);
    rider.transform().setLocalPosition({0, 1.0f, -0.2f});
    part(s, rider, "torso", {0, 0.3f, 0.15f}, {0.34f, 0.55f, 0.2f}, shirt)
        .transform()
        .setLocalEulerAngles({35, 0, 0});
    part(s, rider, "head", {0, 0.68f, 0.35f}, {0.2f, 0.22f, 0.22f}, skin);
    auto& animator = rider.addComponent<nw::Animator>();
    auto& biker = rider.addComponent<game::Biker>();
    // The four targets belong to the bike's moving parts, not to the rider, so they move with bar
    // and pedals.
    biker.leftHandkIK = leftGrip.transform();
    biker.rightHandkIK = rightGrip.transform();
    biker.leftFootIK = leftFoot.transform();
    biker.rightFootIK = rightFoot.transform();
    using G = nw::AvatarIKGoal;
    // Offsets are from the rider node at (0, 1.0, -0.2): the left hand starts at (-0.22, 1.0, 0.5)
    // on the bike, 5 cm above its grip.
    const std::tuple<G, const char*, nw::Vec3, nw::MaterialPtr> limbs[] = {
        {G::LeftHand, "leftHand", {-0.22f, 0, 0.7f}, skin},
        {G::RightHand, "rightHand", {0.22f, 0, 0.7f}, skin},
        {G::LeftFoot, "leftFoot", {-0.1f, -0.6f, 0.2f}, rubber},
        {G::RightFoot, "rightFoot", {0.1f, -0.6f, 0.2f}, rubber}};
    for (const auto& [goal, name, at, mat] : limbs)
        animator.ikLimbs[goal] = part(s, rider, name, at, {0.1f, 0.1f, 0.12f}, mat).transform();

    auto& ride = root.addComponent<game::CyclistRide>();
    ride.points = std::move(points);
    return root;
}

}  // namespace scenes::props
