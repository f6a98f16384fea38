// The garage's cars as mission scene content: one hierarchy per vehicle, built from the
// vehicle table, named vehicles[n], inactive until the mission picks one, carrying the
// mission's contact handlers.
#pragma once

#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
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
    nw::Ref<nw::Image> nosbar;       // the mission screen's nitro bar
    nw::Ref<nw::GameObject> nosbtn;  // and its nitro button (with a pedal)
};

nw::GameObject& buildVehicle(nw::Scene& s, const VehicleSpec& entry, int n);
// The car's nitro: the mission's push-and-bar nitro with its afterburners and pickup
// effect, or, for a car with its own reserve, the reserve routine; boost pads for both.
void addNitro(nw::Scene& s, nw::GameObject& vehicle, const VehicleSpec& entry,
              const VehicleWiring& w, props::Kit& kit);
// Adds the pickup, save-point, end-point, stunt and slow-motion handlers with their effects.
void addMissionBehaviours(nw::Scene& s, nw::GameObject& vehicle, const VehicleWiring& w,
                          props::Kit& kit);

}  // namespace scenes
