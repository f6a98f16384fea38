// Scene 1, the main menu: the shared sound manager, the showroom with the garage row, and
// the menu's screen file; the garage's prices and stat bars come from the vehicle table
// that the mission reads too.
#include <algorithm>
#include <string>

#include "game/ads/RewardedVideo.h"
#include "game/menus/VehicleSelection.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenLoader.h"
#include "scenes/BehaviourCatalog.h"
#include "scenes/DataFiles.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneBuilders.h"
#include "scenes/Showroom.h"

namespace scenes {
namespace {

// The garage's picture of a car: the renderer paints "car:rrggbb" in that colour.
std::string carSprite(nw::Color c) {
    auto hex = [](float f) {
        const char* digits = "0123456789abcdef";
        int v = static_cast<int>(std::clamp(f, 0.0f, 1.0f) * 255 + 0.5f);
        return std::string{digits[v / 16], digits[v % 16]};
    };
    return "car:" + hex(c.r) + hex(c.g) + hex(c.b);
}

}  // namespace

void buildMainMenu(nw::Scene& scene) {
    addSoundManager(scene);
    const std::vector<VehicleSpec> vehicles = loadVehicles();
    buildShowroom(scene, vehicles);
    nw::ScreenLoad screens(scene, behaviourCatalog());
    screens.add(contentFile("screens/mainmenu.json"));
    // The promotion window and the rating prompt belong to the main panel.
    screens.add(contentFile("screens/promo.json"), scene.findAny("mainPanel"));
    // The settings' touch layout screen, and the touch controls it lays out (never shown
    // here, only read for their places and looks).
    nw::GameObject& touchControls = scene.create("touchControls");
    touchControls.setActive(false);
    screens.add(contentFile("screens/touch-controls.json"), &touchControls);
    screens.add(contentFile("screens/touch-layout.json"), scene.findAny("Canvas"));
    screens.finish();
    placeStages(scene);

    nw::GameObject* panel = scene.findAny("vehicleSelectionPanel");
    auto* garage = panel ? panel->getComponent<game::VehicleSelection>() : nullptr;
    if (!garage) {
        nw::Log::error("main menu: the screen has no garage");
        return;
    }
    garage->requestRewardedVideo = game::ads::garageVideoRequest;
    for (const VehicleSpec& v : vehicles) {
        garage->prices.push_back(v.price);
        garage->race.push_back(v.race);
        garage->brake.push_back(v.brake);
        garage->handling.push_back(v.handling);
        garage->vehicleSprites.push_back(carSprite(v.color));
    }
    if (garage->vehicleImage && !garage->vehicleSprites.empty())
        garage->vehicleImage->sprite = garage->vehicleSprites[0];
    // The screen's strip of car numbers shows only the cars this garage has.
    for (size_t n = vehicles.size();; ++n) {
        nw::GameObject* thumb = scene.findAny("vehicleThumb[" + std::to_string(n) + "]");
        if (!thumb) break;
        thumb->setActive(false);
    }
}

}  // namespace scenes
