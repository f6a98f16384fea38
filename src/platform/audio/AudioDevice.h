// The sound card: an SDL audio device fed each frame with the mixer's output, kept a few
// blocks ahead of playback. With no usable device it falls back to SDL's dummy driver
// (one log line), so the game runs the same, silently.
#pragma once

#include <memory>

#include "platform/audio/Mixer.h"
#include "platform/core/EngineSystem.h"

namespace nw {

class Engine;

class AudioDevice final : public EngineSystem {
public:
    explicit AudioDevice(Engine& engine);
    ~AudioDevice() override;
    bool open();
    void close();
    bool isOpen() const { return device_ != 0; }
    // Queues enough mixed sound to stay ahead of the device (after the frame's updates).
    void render() override;
    Mixer& mixer() { return mixer_; }
    const char* driver() const;

private:
    Engine& engine_;
    Mixer mixer_;
    unsigned device_ = 0;
    bool subsystem_ = false;
};

}  // namespace nw
