// The pedals turn against the crank's direction on the left, so they stay level as the
// crank carries them round.
#include "game/vehicle/Padel.h"

#include "platform/packages/BikeControl.h"

namespace game {

float crankStep(float speed, int gear) {
    if (speed <= 0) return 0;
    return gear > 0 ? speed / 6 : speed * -0.5f;
}

void Padel::fixedUpdate() {
    if (!linkToBike) return;
    float step = crankStep(linkToBike->speed, linkToBike->currentGear);
    if (step == 0) return;
    auto turn = [](nw::Transform& t, float degrees) {
        t.setLocalRotation(t.localRotation() * nw::Quat::euler(degrees, 0, 0));
    };
    turn(transform(), step);
    if (pedalRight) turn(pedalRight->transform(), step);
    if (pedalLeft) turn(pedalLeft->transform(), -step);
}

const nw::WiringTable& Padel::wiring() {
    static const auto w = nw::Wiring<Padel>()
                              .ref(NW_NAMED(Padel, linkToBike))
                              .ref(NW_NAMED(Padel, pedalLeft))
                              .ref(NW_NAMED(Padel, pedalRight));
    return w.table();
}

}  // namespace game
