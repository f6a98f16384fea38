// A police light bar with its siren: while on, a 12-step cycle flashes the red lamps
// twice, then the blue lamps twice, then stays dark for four steps; off, every lamp is
// dark and the siren muted.
#pragma once

#include <random>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Wiring.h"
#include "platform/render/Light.h"

namespace game {

class PoliceLights1 final : public nw::Behaviour {
public:
    static const nw::WiringTable& wiring();
    bool activeLight = true;
    float time = 20;  // steps per second
    nw::Ref<nw::AudioSource> policeAudioSource;
    std::vector<nw::AudioClipPtr> policeAudioClips;
    std::vector<nw::Ref<nw::Light>> RedLights;
    std::vector<nw::Ref<nw::Light>> BlueLights;

    int step() const { return lightNum; }

    void awake() override;
    void update() override;

private:
    nw::AudioClipPtr randomClip();

    float timer = 0;
    int lightNum = 0;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace game
