// One short-lived thread per picture: the promotion window decodes a few, rarely.
#include "platform/render/PictureJob.h"

#include <atomic>
#include <thread>

#include "platform/render/PictureDecode.h"

namespace nw {

// Written by the decoding thread until `finished` is set, then only read.
struct PictureJob::State {
    std::string bytes;
    int maxSide = kMaxPictureSide;
    Picture picture;
    std::string error;
    bool ok = false;
    std::atomic<bool> finished{false};
};

PictureJob PictureJob::start(std::string bytes, int maxSide) {
    PictureJob job;
    job.state_ = std::make_shared<State>();
    job.state_->bytes = std::move(bytes);
    job.state_->maxSide = maxSide;
    // The thread holds the state too: a job dropped mid-decode finishes and frees it.
    std::thread([s = job.state_] {
        s->ok = decodePicture(s->bytes, s->picture, s->error, s->maxSide);
        s->bytes = std::string();
        s->finished.store(true, std::memory_order_release);
    }).detach();
    return job;
}

bool PictureJob::isDone() const {
    return state_ && state_->finished.load(std::memory_order_acquire);
}

bool PictureJob::ok() const {
    return isDone() && state_->ok;
}

const std::string& PictureJob::error() const {
    static const std::string none;
    return isDone() ? state_->error : none;
}

Picture PictureJob::take() {
    return isDone() ? std::move(state_->picture) : Picture{};
}

UntilAwaiter PictureJob::operator co_await() const {
    return until([s = state_] { return !s || s->finished.load(std::memory_order_acquire); });
}

}  // namespace nw
