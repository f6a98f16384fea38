// The light bar's flash cycle: red for the first half, blue for the second, each lamp
// group dark for the last fifth of its half so the flashes read as separate.
#include "platform/packages/PoliceLights.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"

namespace nw {

namespace {
void switchAll(const std::vector<Ref<Light>>& lamps, bool on) {
    for (const Ref<Light>& l : lamps)
        if (l) l->setEnabled(on);
}
}  // namespace

void PoliceLights::update() {
    if (!activeLight) {
        switchAll(redLights, false);
        switchAll(blueLights, false);
        if (siren && siren->isPlaying()) siren->stop();
        return;
    }
    phase_ = std::fmod(phase_ + Time::deltaTime() * flashRate, 1.0f);
    bool red = phase_ < 0.4f, blue = phase_ >= 0.5f && phase_ < 0.9f;
    switchAll(redLights, red);
    switchAll(blueLights, blue);
    if (siren && !siren->isPlaying() && siren->isActiveAndEnabled()) siren->play();
}

}  // namespace nw
