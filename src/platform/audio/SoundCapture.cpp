// Frame-by-frame mixing into a growing 16-bit buffer.
#include "platform/audio/SoundCapture.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/system/FileIo.h"

namespace nw {

void SoundCapture::render() {
    if (full_) return;
    // The fraction of a frame left over is carried on, so rounding never lets the sound drift from
    // the run's time. At 44100 Hz, a 1/144 s step owes 306.25 frames: 306 are mixed and 0.25
    // waits.
    owed_ += static_cast<double>(Time::unscaledDeltaTime()) * mixer_.sampleRate();
    const auto frames = static_cast<int>(std::floor(owed_));
    if (frames <= 0) return;
    owed_ -= frames;
    // Two samples make one frame, hence the halving. A block that would pass the limit is dropped
    // whole, and full_ then ends every later call early, so the message is logged once.
    if (static_cast<double>(sound_.samples.size()) / 2 + frames >
        kMaxSeconds * mixer_.sampleRate()) {
        full_ = true;
        Log::info("sound capture: the first " + std::to_string(static_cast<int>(kMaxSeconds)) +
                  " s are kept, the rest is not");
        return;
    }
    block_.assign(static_cast<size_t>(frames) * 2, 0.0f);
    mixer_.mix(engine_, block_.data(), frames);
    sound_.rate = mixer_.sampleRate();
    for (float v : block_) sound_.samples.push_back(toPcm(v));
}

bool SoundCapture::write(const std::string& path, std::string& why) const {
    if (writeWholeFile(path, encodeWav(sound_), &why)) return true;
    why = "the sound could not be written to " + path + ": " + why;
    return false;
}

}  // namespace nw
