// Speed and checkpoint read-outs, rewritten only when what they say changes.
#include "game/mission/HudReadout.h"

#include <cmath>

#include "game/mission/GameManager.h"
#include "platform/packages/CarPhysics.h"

namespace game {
namespace {
void show(const nw::Ref<nw::Text>& label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}
}  // namespace

std::string HudReadout::speedLabel(float kmh) {
    return std::to_string(static_cast<int>(std::lround(std::fabs(kmh)))) + " km/h";
}

std::string HudReadout::checkpointLabel(int passed, int total) {
    if (total <= 0) return "";
    return "checkpoint " + std::to_string(std::clamp(passed, 0, total)) + "/" +
           std::to_string(total);
}

void HudReadout::update() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    nw::CarPhysics* car = gm->vehicleObj ? gm->vehicleObj->getComponent<nw::CarPhysics>() : nullptr;
    // In a race the arcade drivetrain drives and the race screen has its own speedometer.
    const bool racing = car && !car->enabled();
    if (speedText && speedText->gameObject().activeSelf() == racing)
        speedText->gameObject().setActive(!racing);
    if (!racing) show(speedText, speedLabel(car ? car->speed : 0));
    const std::string checkpoints = checkpointLabel(gm->CollectCheckPoint, gm->totalcheckpoint);
    show(checkpointText, checkpoints);
    // The label sits on its own backing: with no checkpoints neither shows.
    if (checkpointText && checkpointText->gameObject().activeSelf() == checkpoints.empty())
        checkpointText->gameObject().setActive(!checkpoints.empty());
}

const nw::WiringTable& HudReadout::wiring() {
    static const auto w = nw::Wiring<HudReadout>()
                              .ref(NW_NAMED(HudReadout, speedText))
                              .ref(NW_NAMED(HudReadout, checkpointText));
    return w.table();
}

}  // namespace game
