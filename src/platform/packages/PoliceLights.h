// The arcade car package's police light bar: while `activeLight` is on, the red and blue
// lamps flash in turn and the siren plays; off, the lamps are dark and the siren silent.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace nw {

class AudioSource;
class Light;

class PoliceLights final : public Behaviour {
public:
    bool activeLight = false;
    float flashRate = 4;  // red-blue cycles per second
    std::vector<Ref<Light>> redLights;
    std::vector<Ref<Light>> blueLights;
    Ref<AudioSource> siren;

    void update() override;

private:
    float phase_ = 0;  // 0 to 1 through one cycle
};

}  // namespace nw
