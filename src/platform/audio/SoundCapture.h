// What a run would have sounded like, kept instead of played: after every frame it mixes
// that frame's unscaled time of sound (from the same mixer a sound card is fed by) and keeps
// it for a WAV file. A headless run has no sound card, so this is how it is heard.
#pragma once

#include <string>

#include "platform/audio/Mixer.h"
#include "platform/audio/WavFile.h"
#include "platform/core/EngineSystem.h"

namespace nw {

class Engine;

class SoundCapture final : public EngineSystem {
public:
    static constexpr double kMaxSeconds = 600;  // kept; later sound is dropped, once logged
    explicit SoundCapture(Engine& engine) : engine_(engine) {}
    void render() override;
    const PcmSound& sound() const { return sound_; }
    // Writes what was kept, whole or not at all; false with `why` set when it cannot.
    bool write(const std::string& path, std::string& why) const;

private:
    Engine& engine_;
    Mixer mixer_;
    PcmSound sound_;
    double owed_ = 0;  // frames of sound the run's time has asked for and not yet mixed
    std::vector<float> block_;
    bool full_ = false;
};

}  // namespace nw
