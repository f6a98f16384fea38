// Decoding a picture on a thread of its own, so that a large one never stalls a frame. A
// routine awaits it as it awaits a download (`co_await job;` resumes in the frame after it
// has finished); its result is read on the main thread once done.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Routine.h"
#include "platform/render/ProceduralTextures.h"

namespace nw {

class PictureJob {
public:
    // Starts decoding `bytes` (decodePicture(), with the same bound on its sides).
    static PictureJob start(std::string bytes, int maxSide);

    PictureJob() = default;
    bool isDone() const;
    // Once done: whether it decoded, why not, and the picture (taken once).
    bool ok() const;
    const std::string& error() const;
    Picture take();

    UntilAwaiter operator co_await() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace nw
