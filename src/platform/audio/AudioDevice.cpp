// SDL audio output: stereo float samples pushed with SDL_QueueAudio from the main thread,
// so the mixer never races the game's sources.
#include "platform/audio/AudioDevice.h"

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace nw {
namespace {
constexpr int kRate = 44100;
constexpr int kBlock = 1024;
constexpr int kChannels = 2;
constexpr Uint32 kAhead = 3 * kBlock;  // frames queued ahead of the device (about 70 ms)
}  // namespace

AudioDevice::AudioDevice(Engine& engine) : engine_(engine), mixer_(kRate) {}
AudioDevice::~AudioDevice() {
    close();
}

static SDL_AudioDeviceID openDevice() {
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBlock;
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

namespace {
// Whether anything could play sound here. Without a card or a sound server, asking the
// ALSA driver anyway only fills the terminal with the sound library's own complaints.
bool soundMayWork() {
#ifdef __EMSCRIPTEN__
    return true;  // the browser's Web Audio
#endif
    if (const char* forced = std::getenv("SDL_AUDIODRIVER"); forced && *forced) return true;
    if (const char* pulse = std::getenv("PULSE_SERVER"); pulse && *pulse) return true;
    std::error_code ec;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        std::filesystem::path dir(run);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) ||
            std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    return !std::filesystem::is_empty("/dev/snd", ec) && !ec;
}
}  // namespace

bool AudioDevice::open() {
    if (device_) return true;
    SDL_AudioDeviceID dev = 0;
    bool mayWork = soundMayWork();
    if (mayWork && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        subsystem_ = true;
        dev = openDevice();
    }
    if (!dev) {
        std::string why = mayWork ? SDL_GetError() : "no sound card or sound server found";
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            subsystem_ = true;
            dev = openDevice();
        }
        Log::info("no sound device (" + why + "): running silent");
    }
    if (!dev) return false;
    device_ = dev;
    SDL_PauseAudioDevice(dev, 0);
    return true;
}

void AudioDevice::close() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

const char* AudioDevice::driver() const {
    const char* d = SDL_GetCurrentAudioDriver();
    return d ? d : "";
}

void AudioDevice::render() {
    if (!device_) return;
    Uint32 queued = SDL_GetQueuedAudioSize(device_) / (kChannels * sizeof(float));
    if (queued >= kAhead) return;
    auto frames = static_cast<int>(kAhead - queued);
    std::vector<float> buf(static_cast<size_t>(frames) * kChannels, 0.0f);
    mixer_.mix(engine_, buf.data(), frames);
    SDL_QueueAudio(device_, buf.data(), static_cast<Uint32>(buf.size() * sizeof(float)));
}

}  // namespace nw
