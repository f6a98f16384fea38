// A pickup is a blue canister above the road inside a generous trigger; a pad is a
// glowing plate flush with the road whose own renderer shows it used.
#include "scenes/NitroProps.h"

#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace scenes::props {

namespace {

// Both nitro props are built the same way: a helper creates a tagged trigger box at the given
// pose, then the builder hangs a painted mesh under it, placed in the trigger's local space. The
// trigger object is what callers get back, so the tag and the collider sit on the returned root,
// while the visible child has neither.
nw::GameObject& trigger(nw::Scene& s, nw::GameObject& parent, const char* name, Pose p,
                        const char* tag, nw::Vec3 size, nw::Vec3 centre) {
    nw::GameObject& o = s.create(name, &parent);
    o.transform().setPosition(p.position);
    o.transform().setRotation(nw::Quat::euler(0, p.yaw, 0));
    o.setTag(tag);
    auto& c = o.addComponent<nw::BoxCollider>();
    c.size = size;
    c.center = centre;
    c.isTrigger = true;
    return o;
}

}  // namespace

nw::GameObject& nitroPickup(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p) {
    // A box 4 high centred at 2 spans local heights 0 to 4, so the trigger stands on the pose's
    // position instead of being half sunk below it.
    nw::GameObject& o = trigger(s, parent, "nitroPickup", p, "Nitor", {4, 4, 4}, {0, 2, 0});
    nw::GameObject& can = s.create("canister", &o);
    can.transform().setLocalPosition({0, 1.3f, 0});
    can.transform().setLocalScale({0.7f, 1.4f, 0.7f});
    can.addComponent<nw::MeshRenderer>(nw::primitives::cylinder(16),
                                       kit.paint("nitroBlue", {0.15f, 0.55f, 1, 1}));
    return o;
}

nw::GameObject& nosPad(nw::Scene& s, nw::GameObject& parent, Kit& kit, Pose p) {
    nw::GameObject& o = trigger(s, parent, "nosPad", p, "Nos", {6, 2, 4}, {0, 1, 0});
    nw::GameObject& plate = s.create("plate", &o);
    // Half the plate's 0.06 thickness, so its underside rests at the root's height.
    plate.transform().setLocalPosition({0, 0.03f, 0});
    plate.transform().setLocalScale({5, 0.06f, 3});
    plate.addComponent<nw::MeshRenderer>(nw::primitives::box(),
                                         kit.paint("nosPadLit", {0.1f, 1, 0.6f, 1}));
    return o;
}

}  // namespace scenes::props
