// Per-frame spin.
#include "game/camera/ParticleRotator.h"

namespace game {

void ParticleRotator::start() {
    self_ = transform();
}

void ParticleRotator::update() {
    if (self_) self_->rotate(rot);
}

}  // namespace game
