// The pad holds the button's pressing flag every frame, so a release cannot cut it short.
#include "game/vehicle/Nos.h"

#include "game/mission/GameManager.h"
#include "platform/core/Log.h"
#include "platform/packages/PedalButton.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void Nos::start() {
    once = false;
    once1 = false;
}

// Does nothing when the button is not wired or carries no pedal component.
void Nos::press(bool on) {
    if (!nosbtn) return;
    if (auto* pedal = nosbtn->getComponent<nw::PedalButton>()) pedal->pressing = on;
}

// While a boost runs, further pads are ignored and keep their tag, so they can still be used on a
// later pass.
void Nos::onTriggerEnter(nw::Collider& other) {
    nw::GameObject& pad = other.gameObject();
    if (once || !pad.compareTag("Nos")) return;
    once = true;
    nw::Log::info("aya");
    press(true);
    if (activmat)
        if (auto* r = pad.getComponentInChildren<nw::MeshRenderer>()) r->materials = {activmat};
    // Without its tag the pad fails the test above, which is what makes it serve once.
    pad.setTag("Untagged");
}

void Nos::update() {
    if (!once) return;
    press(true);
    // This runs every frame of the boost; once1 lets only the first one schedule the end.
    if (!once1) {
        once1 = true;
        invoke(&Nos::wait, 5);
    }
}

void Nos::wait() {
    // Must be cleared, or the next update() would press the button again after the release below.
    once = false;
    once1 = false;
    if (GameManager* gm = GameManager::instance.get(); gm && gm->Nosbar) gm->Nosbar->fillAmount = 1;
    press(false);
    nw::Log::info("END NOS");
}

const nw::WiringTable& Nos::wiring() {
    static const auto w = nw::Wiring<Nos>().ref(NW_NAMED(Nos, nosbtn));
    return w.table();
}

}  // namespace game
