// Per-frame spin.
#include "game/camera/ParticleRotator.h"

namespace game {

void ParticleRotator::start() {
    self_ = transform();
}

void ParticleRotator::update() {
    // No frame time enters here: a rot.y of 2 makes 120 degrees a second at 60 frames per second.
    if (self_) self_->rotate(rot);
}

const nw::WiringTable& ParticleRotator::wiring() {
    static const auto w = nw::Wiring<ParticleRotator>().value(NW_NAMED(ParticleRotator, rot));
    return w.table();
}

}  // namespace game
