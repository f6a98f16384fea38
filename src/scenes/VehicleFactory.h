// The garage's cars as mission scene content: one hierarchy per vehicle, built from the
// vehicle table, named vehicles[n], inactive until the mission picks one, carrying the
// mission's contact handlers.
#pragma once

#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "scenes/DataFiles.h"
#include "scenes/MissionProps.h"

namespace scenes {

// What the vehicles' mission behaviours are wired to.
struct VehicleWiring {
    nw::Ref<nw::GameObject> maincam;
    nw::Ref<nw::Text> coinsText;
    nw::Ref<nw::GameObject> pickupSound, crashSound;
    std::vector<nw::Ref<nw::GameObject>> randomtextp;
    nw::Ref<nw::GameObject> coinpop;
    nw::Ref<nw::GameObject> savepointIndicator;
};

nw::GameObject& buildVehicle(nw::Scene& s, const VehicleSpec& entry, int n);
// Adds the pickup, save-point, end-point, stunt and slow-motion handlers with their effects.
void addMissionBehaviours(nw::Scene& s, nw::GameObject& vehicle, const VehicleWiring& w,
                          props::Kit& kit);

}  // namespace scenes
