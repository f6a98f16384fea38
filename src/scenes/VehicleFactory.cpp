// Vehicle hierarchies from the garage table: the package's car template, named and
// tagged as mission content expects. Its first child is the blast effect a crash shows.
#include "scenes/VehicleFactory.h"

#include "platform/packages/CarPhysics.h"
#include "platform/packages/CarTemplate.h"

namespace scenes {

nw::GameObject& buildVehicle(nw::Scene& s, const VehicleSpec& entry, int n) {
    nw::CarSpec shape;
    shape.name = "vehicles[" + std::to_string(n) + "]";
    shape.colour = entry.color;
    shape.length = entry.length;
    shape.width = entry.width;
    shape.height = entry.height;
    shape.mass = entry.mass;
    shape.engineTorque = entry.engineTorque;
    shape.maxspeed = entry.maxspeed;
    nw::GameObject& root = nw::buildCar(s, shape);
    root.setTag("Player");
    if (auto* car = root.getComponent<nw::CarPhysics>()) car->maxEngineRPM = entry.maxEngineRPM;
    root.setActive(false);
    return root;
}

}  // namespace scenes
