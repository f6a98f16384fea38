// Vehicle hierarchies: the root carries the car's physics; its first child is the blast
// effect that a crash switches on.
#include "scenes/VehicleFactory.h"

#include "platform/packages/CarPhysics.h"

namespace scenes {

nw::GameObject& buildVehicle(nw::Scene& s, const VehicleSpec& spec, int n) {
    nw::GameObject& root = s.create("vehicles[" + std::to_string(n) + "]");
    root.setTag("Player");
    nw::GameObject& blast = s.create("blast", &root);
    blast.setActive(false);
    nw::GameObject& body = s.create("body", &root);
    body.transform().setLocalScale({spec.width, spec.height * 0.45f, spec.length});
    body.transform().setLocalPosition({0, spec.height * 0.35f, 0});
    nw::GameObject& cabin = s.create("cabin", &root);
    cabin.transform().setLocalScale({spec.width * 0.85f, spec.height * 0.4f, spec.length * 0.5f});
    cabin.transform().setLocalPosition({0, spec.height * 0.75f, -spec.length * 0.05f});
    auto& car = root.addComponent<nw::CarPhysics>();
    car.engineTorque = spec.engineTorque;
    car.maxspeed = spec.maxspeed;
    car.maxEngineRPM = spec.maxEngineRPM;
    root.setActive(false);
    return root;
}

}  // namespace scenes
